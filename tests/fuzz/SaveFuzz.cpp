// libFuzzer target for the save-file reader. Besides never crashing, whatever
// the reader accepts must hold well-formed UTF-8 only and survive a round trip:
// the writer writes it and the reader reads back the same values, and writing
// that again gives the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "core/SaveSerializer.hpp"
#include "platform/nrbf/NrbfReader.hpp"
#include "platform/nrbf/NrbfWriter.hpp"
#include "platform/nrbf/Utf8.hpp"

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

// Every text the game may be handed: strings, and the names of classes and members.
void checkTexts(const eng::nrbf::Graph& g) {
    using eng::nrbf::isValidUtf8;
    for (std::size_t i = 0; i < g.size(); ++i) {
        const eng::nrbf::Object& o = g.at(i);
        if (!isValidUtf8(o.text)) broken("a string read is not well-formed UTF-8");
        if (!o.classInfo) continue;
        if (!isValidUtf8(o.classInfo->name)) broken("a class name read is not well-formed UTF-8");
        for (const std::string& m : o.classInfo->memberNames)
            if (!isValidUtf8(m)) broken("a member name read is not well-formed UTF-8");
    }
}

// The format layer alone: a graph it reads, it writes in a form it reads again.
void graphRoundTrip(std::span<const std::uint8_t> bytes) {
    auto read = eng::nrbf::NrbfReader::read(bytes);
    if (!read.ok()) return;
    checkTexts(*read.graph);
    const auto written = eng::nrbf::NrbfWriter::write(*read.graph);
    auto again = eng::nrbf::NrbfReader::read(written);
    if (!again.ok()) broken(again.error.text().c_str());
    if (eng::nrbf::NrbfWriter::write(*again.graph) != written) broken("graph bytes differ on the second write");
}

// The game's records.
void recordRoundTrip(std::span<const std::uint8_t> bytes) {
    auto read = vastyn::SaveSerializer::readAny(bytes);
    if (!read.ok()) {
        if (read.error.empty()) broken("a refused file without a reason");
        return;
    }
    std::visit(
        [](const auto& record) {
            using R = std::decay_t<decltype(record)>;
            const auto written = vastyn::SaveSerializer::write(record);
            auto again = vastyn::SaveSerializer::readAny(written);
            if (!again.ok()) broken(again.error.c_str());
            const R* back = std::get_if<R>(&*again.record);
            if (!back) broken("another record class came back");
            if (!vastyn::SaveSerializer::sameValues(record, *back)) broken("values differ after the round trip");
            if (vastyn::SaveSerializer::write(*back) != written) broken("record bytes differ on the second write");
        },
        *read.record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    graphRoundTrip(bytes);
    recordRoundTrip(bytes);
    return 0;
}
