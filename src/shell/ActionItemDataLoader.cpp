/*
 * Turns catalogue text into item records, dropping bad ones instead of failing the whole load. The
 * file loader reads the text and passes it to the parser, which finds the list and has ReadRecord
 * fill a fresh item from each element through a RecordReader. The reader's checks return false and
 * keep one reason, which travels back up to be logged with the record's index. Faults in the
 * document itself give an empty list, while repeated ids are kept and reported together at the
 * end.
 */
#include "shell/ActionItemDataLoader.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "platform/core/Log.h"

namespace {
using json = nlohmann::json;
// Skipped records named one line each, before the rest are only counted.
constexpr int kMaxSkipLines = 10;

// Positive numbers are stored unsigned by the parser; anything past int64 is out of range anyway.
std::optional<int64_t> WholeNumber(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        // Without this check the cast would wrap: 18446744073709551615 would become -1 and pass
        // for a valid int.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    // Callers test is_number_integer first, so what is left here is a signed integer.
    return v.get<int64_t>();
}

// Reads one record; on failure leaves `why` set and returns false.
class RecordReader {
public:
    explicit RecordReader(const json& record) : r_(record) {}

    // An absent optional key succeeds and leaves out at the struct's default; out is written only
    // after every check passes. A value written as 5.0 is stored as a float and refused.
    bool Int(const char* key, int& out, bool required) {
        auto it = r_.find(key);
        if (it == r_.end()) return Missing(key, required);
        if (!it->is_number_integer()) return Fail(std::string("'") + key + "' must be a whole number");
        const auto v = WholeNumber(*it);
        // Compared while still 64 bits wide, so 3000000000 is refused instead of being narrowed to
        // some other number.
        if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
            return Fail(std::string("'") + key + "' is out of range");
        out = static_cast<int>(*v);
        return true;
    }
    bool String(const char* key, std::string& out) {
        auto it = r_.find(key);
        if (it == r_.end()) return true;
        if (!it->is_string()) return Fail(std::string("'") + key + "' must be a string");
        out = it->get<std::string>();
        return true;
    }
    bool Bool(const char* key, bool& out) {
        auto it = r_.find(key);
        if (it == r_.end()) return true;
        if (!it->is_boolean()) return Fail(std::string("'") + key + "' must be true or false");
        out = it->get<bool>();
        return true;
    }
    // Accepts "Diaper" or 7 for the same kind. A number too big for WholeNumber leaves t empty and
    // so gets the same message as 12 would.
    bool Type(ObjectType& out) {
        auto it = r_.find("type");
        if (it == r_.end()) return Missing("type", true);
        std::optional<ObjectType> t;
        if (it->is_string()) {
            t = ObjectTypeFromName(it->get_ref<const std::string&>());
            if (!t) return Fail("unknown type '" + it->get<std::string>() + "'");
        } else if (it->is_number_integer()) {
            const auto v = WholeNumber(*it);
            if (v) t = ObjectTypeFromValue(*v);
            if (!t) return Fail("unknown type value " + it->dump() + " (0 to 9)");
        } else {
            return Fail("'type' must be a kind name or a value 0 to 9");
        }
        out = *t;
        return true;
    }

    const std::string& why() const { return why_; }

private:
    bool Missing(const char* key, bool required) {
        if (required) return Fail(std::string("'") + key + "' is missing");
        return true;
    }
    bool Fail(std::string why) {
        why_ = std::move(why);
        return false;
    }
    // Only a reference: the record must outlive the reader.
    const json& r_;
    std::string why_;
};

bool ReadRecord(const json& record, ActionItemData& d, std::string& why) {
    if (!record.is_object()) {
        why = "not an object";
        return false;
    }
    RecordReader r(record);
    // The chain stops at the first failure, so why names the first bad field in this order. By
    // then d may be partly filled, and the caller discards it.
    const bool ok = r.Int("id", d.id, true) && r.Type(d.type) && r.String("itemSprite", d.itemSprite) &&
                    r.String("itemName", d.itemName) && r.Int("damage", d.damage, false) &&
                    r.Int("cost", d.cost, false) && r.Int("rewardActionCoin", d.rewardActionCoin, false) &&
                    r.Int("buyQuantity", d.buyQuantity, false) &&
                    r.Int("cooldownTime", d.cooldownTime, false) && r.Bool("unlockByAds", d.unlockByAds);
    if (!ok) why = r.why();
    return ok;
}
}  // namespace

std::vector<ActionItemData> ParseActionItemData(std::string_view jsonText, std::string_view source) {
    std::vector<ActionItemData> items;
    const std::string where(source);
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {  // also a number past double range (out_of_range)
        Log::Error("Item catalogue '" + where + "' is not valid JSON: " + e.what());
        return items;
    }
    // Points into doc, which must stay alive and unchanged while the records are read; nothing is
    // copied for either layout.
    const json* list = &doc;
    if (doc.is_object()) {
        auto it = doc.find("items");
        if (it == doc.end()) {
            Log::Error("Item catalogue '" + where + "' has no \"items\" list");
            return items;
        }
        list = &*it;
    }
    if (!list->is_array()) {
        Log::Error("Item catalogue '" + where + "' must be a list of item records");
        return items;
    }

    // A catalogue of many bad or repeated records says so in a few lines, not one per record.
    constexpr int kNamedProblems = 3;
    std::set<int> ids;
    int skipped = 0;
    int repeated = 0;
    std::string repeats;  // the first few, named
    items.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        ActionItemData d;
        std::string why;
        if (!ReadRecord((*list)[i], d, why)) {
            // Counting goes on past the limit so the closing line can give totals: 14 bad records
            // produce ten lines, then "4 more records skipped (14 in all)".
            if (++skipped <= kMaxSkipLines)
                Log::Error("Item catalogue '" + where + "': record " + std::to_string(i) +
                           " skipped: " + why);
            continue;
        }
        // Kept, but two items would share one saved use count.
        if (!ids.insert(d.id).second && ++repeated <= kNamedProblems) {
            // Reached for the first three repeats only, though repeated keeps counting. The first
            // record with an id is not a repeat; the later ones are.
            if (!repeats.empty()) repeats += ", ";
            repeats += "record " + std::to_string(i) + " repeats item id " + std::to_string(d.id);
        }
        items.push_back(std::move(d));
    }
    if (skipped > kMaxSkipLines)
        Log::Error("Item catalogue '" + where + "': " + std::to_string(skipped - kMaxSkipLines) +
                   " more records skipped (" + std::to_string(skipped) + " in all)");
    // A single repeat is already a full sentence. With five, the line gives the count, names three
    // and ends in ", ...".
    if (repeated == 1) {
        Log::Warning("Item catalogue '" + where + "': " + repeats);
    } else if (repeated > 1) {
        Log::Warning("Item catalogue '" + where + "': " + std::to_string(repeated) +
                     " records repeat an item id and share its saved use count (" + repeats +
                     (repeated > kNamedProblems ? ", ..." : "") + ")");
    }
    return items;
}

std::vector<ActionItemData> LoadActionItemDataFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Item catalogue '" + path + "' could not be opened");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until the call returns, and the items hold their own copies of
    // the text. The path serves as the source name in log lines.
    return ParseActionItemData(text.str(), path);
}
