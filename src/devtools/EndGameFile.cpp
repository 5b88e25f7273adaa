/*
 * Reads a JSON object of run results and writes it over a DataEndGame record. load reads the file
 * and hands its text to parse, which checks each key and value against one table, so apply can
 * convert without checks of its own. applyTo finds the record in the engine, applies the values
 * and then checks the level. Failures come back as one line of text in error.
 */
#include "devtools/EndGameFile.hpp"

#include <limits>

#include "core/DataEndGame.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/JsonFile.hpp"

namespace vastyn {
namespace {

enum class Kind { Int, Float, Bool };

struct Field {
    const char* name;
    Kind kind;
};

// Each name here needs a matching take call in apply, with a kind that suits the record's member.
// A name listed only here would be accepted and then have no effect.
constexpr Field kFields[] = {
    {"numberLevel", Kind::Int},
    {"victory", Kind::Bool},
    {"headshots", Kind::Int},
    {"kills", Kind::Int},
    {"time", Kind::Float},
    {"coefRewardCoinsOfHeadshots", Kind::Float},
    {"rewardCoinsOfHeadshots", Kind::Int},
    {"goalHeadshots", Kind::Int},
    {"goalTime", Kind::Float},
    {"experiance", Kind::Int},
    {"experiancePerKilling", Kind::Int},
    {"rewardCoins", Kind::Int},
    {"rewardDetails", Kind::Int},
};

// Empty when `v` suits the field, else what is wrong with it.
std::string fault(const Field& f, const nlohmann::json& v) {
    switch (f.kind) {
        case Kind::Bool:
            return v.is_boolean() ? "" : "must be true or false";
        case Kind::Int:
            if (!v.is_number_integer()) return "must be a whole number";
            // The parser keeps a whole number without a minus sign as unsigned, so it is compared
            // as unsigned and a huge one cannot wrap to a negative. 3000000000 is over 2147483647
            // and is refused; -1 takes the signed branch and is refused too.
            if (v.is_number_unsigned()
                    ? v.get<std::uint64_t>() >
                          static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : (v.get<std::int64_t>() < 0 ||
                       v.get<std::int64_t>() > std::numeric_limits<int>::max()))
                return "must be from 0 to " + std::to_string(std::numeric_limits<int>::max());
            return "";
        case Kind::Float:
            if (!v.is_number()) return "must be a number";
            // Compared as a double, before any narrowing to float: 1e39 is over the largest float
            // and is refused.
            if (!(v.get<double>() >= 0) || v.get<double>() > std::numeric_limits<float>::max())
                return "must be a number from 0";
            return "";
    }
    return "";
}

}  // namespace

std::optional<EndGameFile> EndGameFile::parse(const std::string& text, const std::string& file,
                                              std::string& error) {
    nlohmann::json doc;
    std::string why;
    if (!eng::parseJson(text, doc, why)) {
        error = file + ": not valid JSON (" + why + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = file + ": wants an object of the run's results, such as {\"victory\": true}";
        return std::nullopt;
    }
    for (const auto& [key, value] : doc.items()) {
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (key == f.name) field = &f;
        if (!field) {
            std::string known;
            for (const Field& f : kFields) known += std::string(known.empty() ? "" : ", ") + f.name;
            error = file + ": \"" + key + "\" is not a field of the results (" + known + ")";
            return std::nullopt;
        }
        // The first fault ends the check, so error names one key even when several are bad.
        if (std::string what = fault(*field, value); !what.empty()) {
            error = file + ": \"" + key + "\" " + what + ", not " + value.dump();
            return std::nullopt;
        }
    }
    return EndGameFile{std::move(doc), file};
}

std::optional<EndGameFile> EndGameFile::load(const std::filesystem::path& path,
                                             std::string& error) {
    std::string text, reason;
    if (!eng::readTextFile(path, text, reason)) {
        error = path.string() + ": cannot be read (" + reason + ")";
        return std::nullopt;
    }
    return parse(text, path.string(), error);
}

void EndGameFile::apply(DataEndGame& end) const {
    // The record's member decides the type converted to. A key left out leaves its member as it
    // was.
    auto take = [&](const char* key, auto& field) {
        if (values.contains(key))
            field = values[key].get<std::remove_reference_t<decltype(field)>>();
    };
    take("numberLevel", end.numberLevel);
    take("victory", end.victory);
    take("headshots", end.headshots);
    take("kills", end.kills);
    take("time", end.time);
    take("coefRewardCoinsOfHeadshots", end.coefRewardCoinsOfHeadshots);
    take("rewardCoinsOfHeadshots", end.rewardCoinsOfHeadshots);
    take("goalHeadshots", end.goalHeadshots);
    take("goalTime", end.goalTime);
    take("experiance", end.experiance);
    take("experiancePerKilling", end.experiancePerKilling);
    take("rewardCoins", end.rewardCoins);
    take("rewardDetails", end.rewardDetails);
}

bool EndGameFile::applyTo(eng::Engine& engine, int levelCount, std::string& error) const {
    DataEndGame* end = engine.componentAt<DataEndGame>("Data");
    if (!end) {
        error = file + ": there is no 'Data' object to hand the results to";
        return false;
    }
    apply(*end);
    // Read from the record, not from the file, so a level that was there before is checked as
    // well. With 10 levels, 9 passes and 10 fails. The values are already written when this
    // returns false.
    if (end->numberLevel >= levelCount) {
        error = file + ": \"numberLevel\" " + std::to_string(end->numberLevel) +
                ": there is no such level; levels run from 0 to " + std::to_string(levelCount - 1);
        return false;
    }
    return true;
}

}  // namespace vastyn
