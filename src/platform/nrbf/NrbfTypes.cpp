/*
 * Turns the format's one-byte codes into names for text output and answers two questions about
 * primitives: whether a code can stand for a value, and how many bytes that value takes. The
 * functions are pure lookups that share no state and can be called in any order. A code outside
 * the enums gets a fallback result, not an error, so rejecting it is up to the caller.
 */
#include "platform/nrbf/NrbfTypes.hpp"

namespace eng::nrbf {

// The view points at a string literal, so it stays valid for the whole run and the caller frees
// nothing.
std::string_view recordName(RecordType t) {
    switch (t) {
        case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
        case RecordType::ClassWithId: return "ClassWithId";
        case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
        case RecordType::ClassWithMembers: return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString: return "BinaryObjectString";
        case RecordType::BinaryArray: return "BinaryArray";
        case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case RecordType::MemberReference: return "MemberReference";
        case RecordType::ObjectNull: return "ObjectNull";
        case RecordType::MessageEnd: return "MessageEnd";
        case RecordType::BinaryLibrary: return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject: return "ArraySingleObject";
        case RecordType::ArraySingleString: return "ArraySingleString";
        case RecordType::MethodCall: return "MethodCall";
        case RecordType::MethodReturn: return "MethodReturn";
    }
    // Reached by a byte cast to the enum without a matching enumerator, such as 18. The enum's
    // fixed underlying type makes such a cast well defined. The text leaves out the number.
    return "unknown record";
}

std::string_view primitiveName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        // Null and String have names here although isValuePrimitive refuses their codes, 17 and
        // 18.
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
    }
    return "unknown primitive";
}

std::string_view binaryTypeName(BinaryType t) {
    switch (t) {
        case BinaryType::Primitive: return "Primitive";
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass: return "SystemClass";
        case BinaryType::Class: return "Class";
        case BinaryType::ObjectArray: return "ObjectArray";
        case BinaryType::StringArray: return "StringArray";
        case BinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    return "unknown type";
}

// Takes the raw byte, so it can be tested before a cast to PrimitiveType. The range ends at UInt64
// (16), and 4 is left out because the enum has no such code: 3 and 5 pass, 0, 4 and 17 do not.
bool isValuePrimitive(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

std::size_t primitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        // Also covers Null, String and unknown codes, so 0 means "no fixed size", not "empty".
        // Test for it before multiplying or dividing: three Int32 values take 3 * 4 = 12 bytes,
        // but three Chars would come out as 0. A new fixed-size type needs its own case above, or
        // it lands here.
        default: return 0;
    }
}

}  // namespace eng::nrbf
