/*
 * Holds a record: a map from TLowerString keys to shared objects, with typed getters and setters
 * plus merging, copying, differencing and printing of whole records. Every lookup by text goes
 * through TLowerString::LookupUnits, so the map's key ordering decides which spellings meet, and
 * Get also follows "group::name" paths into nested records. Getters convert when read: TDoubleData
 * numbers are used directly, TText texts are parsed with TNumber, and any other object reads as
 * empty text.
 */
#include "framework/data/TData.h"

#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/data/TDoubleData.h"
#include "framework/data/TObjectArray.h"
#include "framework/data/TText.h"

// A record is saved as its one field: the ordered map of its entries ("TMap").
ORBIVANE_DEFINE_CLASS(TData, [](TClassBuilder<TData>& c) { c.Field("data", &TData::data); })

namespace {
std::string indent(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "|  ";
    }
    return text;
}
} // namespace

// Only TText values have text here; any other object, or null, gives the empty string, which the
// number readers then turn into 0.
std::string TData::TextOf(const TObjectPtr& value) {
    if (auto text = std::dynamic_pointer_cast<TText>(value)) {
        return text->value;
    }
    return std::string();
}

TData& TData::Init(const Map* map) {
    // A null map keeps the current entries; otherwise all entries are replaced by those of map
    // that have a non-null key.
    if (!map) {
        return *this;
    }
    Map copy;
    for (const auto& [key, value] : *map) {
        if (key) {
            copy.insert_or_assign(key, value);
        }
    }
    data = std::move(copy);
    return *this;
}

int TData::Clear() {
    data.clear();
    return 1;
}

std::string TData::ToStringFormat(int depth) const {
    const std::string pad = indent(depth);
    std::string text = "TData\n";
    // Each level of nesting adds one "|  " of indent; an array prints one line per non-null
    // element, all under the same key prefix, so an empty array prints nothing.
    for (const auto& [key, value] : data) {
        const std::string prefix = pad + "|- " + key->Orig() + " = ";
        if (!value) {
            text += prefix + "NULL\n";
        } else if (auto nested = std::dynamic_pointer_cast<TData>(value)) {
            text += prefix + nested->ToStringFormat(depth + 1) + "\n";
        } else if (auto array = std::dynamic_pointer_cast<TObjectArray>(value)) {
            for (const TObjectPtr& element : array->items) {
                if (!element) {
                    continue;
                }
                auto record = std::dynamic_pointer_cast<TData>(element);
                text += prefix + (record ? record->ToStringFormat(depth + 1) : element->ToString()) + "\n";
            }
        } else {
            text += prefix + value->ToString() + "\n";
        }
    }
    return text + pad + "'-------\n";
}

std::shared_ptr<TData> TData::Copy() const {
    auto copy = Create();
    for (const auto& [key, value] : data) {
        // Nested records are copied recursively; every other value, including arrays and any
        // records inside them, stays shared with the original.
        if (auto nested = std::dynamic_pointer_cast<TData>(value)) {
            copy->data.insert_or_assign(key, nested->Copy());
        } else {
            copy->data.insert_or_assign(key, value);
        }
    }
    return copy;
}

int TData::JoinData(const TData* source, TData* target) {
    if (!source || !target) {
        return 0;
    }
    // Joining a record into itself would change nothing, so it returns at once instead of adding
    // into the map it is iterating.
    if (source == target) {
        return 1;
    }
    for (const auto& [key, value] : source->data) {
        // Add overwrites an existing key, so the source's value wins over the target's.
        target->Add(key, value);
    }
    return 1;
}

int TData::AppendDataSets(const std::vector<std::shared_ptr<TData>>& sets) {
    for (const auto& set : sets) {
        if (set) {
            JoinData(set.get(), this);
        }
    }
    return 1;
}

TData& TData::Append(const TData* other) {
    JoinData(other, this);
    return *this;
}

const TData& TData::AppendTo(TData* target) const {
    JoinData(this, target);
    return *this;
}

std::shared_ptr<TData> TData::GetDataDifference(const TData* a, const TData* b) {
    static const TData empty;
    if (!a) {
        a = &empty;
    }
    if (!b) {
        b = &empty;
    }
    auto result = Create();
    for (const auto& [key, value] : b->data) {
        if (!a->Get(key->Orig())) {
            result->Add(key, value);
        }
    }
    // Then keys present in both, holding a different object with different text; a nested record
    // in b is reduced to its difference against a's value, which counts as empty when that value
    // is no record. Keys only in a leave no trace, so the result holds additions and changes, not
    // removals.
    for (const auto& [key, ignored] : a->data) {
        TObjectPtr vb = b->Get(key->Orig());
        const TObjectPtr va = a->Get(key->Orig());
        if (!vb || vb == va) {
            continue;
        }
        if (TextOf(va) == TextOf(vb)) {
            continue;
        }
        if (auto nested = std::dynamic_pointer_cast<TData>(vb)) {
            vb = GetDataDifference(std::dynamic_pointer_cast<TData>(va).get(), nested.get());
        }
        result->Add(key, vb);
    }
    return result;
}

std::shared_ptr<TData> TData::GetDifferenceTo(const TData* other) const {
    return GetDataDifference(other, this);
}

TData& TData::Add(std::string_view key, TObjectPtr value) {
    // An existing key keeps its stored key object and only gets the new value; a new entry gets a
    // key made from this text.
    auto it = data.find(TLowerString::LookupUnits(key));
    if (it != data.end()) {
        it->second = std::move(value);
    } else {
        data.emplace(TLowerString::Create(key), std::move(value));
    }
    return *this;
}

TData& TData::Add(const std::shared_ptr<TLowerString>& key, TObjectPtr value) {
    if (!key) {
        return Add(std::string_view(), std::move(value));
    }
    auto it = data.find(key);
    if (it != data.end()) {
        it->second = std::move(value);
    } else {
        data.emplace(key, std::move(value));
    }
    return *this;
}

TData& TData::AddString(std::string_view key, std::string_view text) {
    return Add(key, TText::Create(std::string(text)));
}

TData& TData::AddNumber(std::string_view key, double number) {
    return Add(key, TDoubleData::Create(number));
}

TData& TData::AddNumber(const std::shared_ptr<TLowerString>& key, double number) {
    // A number held by this record alone is changed where it is: records
    // filled again and again (the events of a launch) then allocate nothing.
    const auto it = data.find(key);
    // A use count of 1 means no other holder can see the boxed number change; otherwise, or when
    // the value is no TDoubleData, a fresh box replaces it.
    if (it != data.end() && it->second.use_count() == 1) {
        if (auto* boxed = dynamic_cast<TDoubleData*>(it->second.get())) {
            boxed->value = number;
            return *this;
        }
    }
    return Add(key, TDoubleData::Create(number));
}

const std::shared_ptr<TLowerString>& TData::SharedKey(std::string_view text) {
    // One cache per thread, scanned linearly and matched by exact original text, so differently
    // spelt texts get separate key objects.
    thread_local std::vector<std::shared_ptr<TLowerString>> keys;
    for (const auto& key : keys) {
        if (key->Orig() == text) {
            return key;
        }
    }
    keys.push_back(TLowerString::Create(text));
    keys.back()->Lower(); // made now, never again
    return keys.back();
}

TData& TData::AddBoolString(std::string_view key, std::string_view text) {
    const std::string lower = TTextCase::Lower(text);
    // "1", "true" or "yes" in any case store "TRUE"; anything else, e.g. "2" or "on", stores
    // "FALSE".
    return AddString(key, (lower == "1" || lower == "true" || lower == "yes") ? "TRUE" : "FALSE");
}

TData& TData::AddBool(std::string_view key, int flag) {
    return AddString(key, flag ? "TRUE" : "FALSE");
}

TObjectPtr TData::Remove(std::string_view key) {
    TObjectPtr value = Get(key);
    auto it = data.find(TLowerString::LookupUnits(key));
    if (it != data.end()) {
        data.erase(it);
    }
    return value;
}

int TData::Has(std::string_view key) const {
    return data.find(TLowerString::LookupUnits(key)) != data.end() ? 1 : 0;
}

TObjectPtr TData::plainGet(std::string_view key, bool* found) const {
    auto it = data.find(TLowerString::LookupUnits(key));
    if (found) {
        *found = it != data.end();
    }
    return it == data.end() ? nullptr : it->second;
}

TObjectPtr TData::Get(std::string_view key, TObjectPtr def) const {
    const size_t separator = key.find("::");
    // A path like "video::width" reads "width" from the record stored under "video", and the rest
    // may hold further "::" steps. When the first part is no record, or the text starts with "::",
    // the whole key is looked up as it stands.
    if (separator != std::string_view::npos && separator > 0) {
        if (auto group = std::dynamic_pointer_cast<TData>(plainGet(key.substr(0, separator)))) {
            return group->Get(key.substr(separator + 2), std::move(def));
        }
    }
    TObjectPtr value = plainGet(key);
    // A key stored with a null value also yields def.
    return value ? value : def;
}

std::string TData::GetString(std::string_view key, std::string_view def) const {
    const TObjectPtr value = Get(key);
    return value ? value->ToString() : std::string(def);
}

int TData::GetBool(std::string_view key, int def) const {
    const TObjectPtr value = Get(key);
    if (!value) {
        return def;
    }
    const std::string text = TTextCase::Lower(TextOf(value));
    // "true" or "yes" in any case, or text that parses to a positive integer, e.g. "TRUE" or "5",
    // gives 1; "no", "0" and "-1" give 0.
    return (text == "true" || text == "yes" || TNumber::ParseLong(text) > 0) ? 1 : 0;
}

double TData::GetDouble(std::string_view key, double def) const {
    const TObjectPtr value = Get(key);
    if (!value) {
        return def;
    }
    if (auto number = std::dynamic_pointer_cast<TDoubleData>(value)) {
        return number->value;
    }
    return TNumber::ParseDouble(TextOf(value));
}

namespace {
// A present value as a whole number: numbers truncated, texts parsed.
int64_t longOf(const TObjectPtr& value) {
    // Numbers truncate toward zero (2.9 gives 2, -2.9 gives -2); texts follow ParseLong, so "$10"
    // gives 16.
    if (const auto* number = dynamic_cast<const TDoubleData*>(value.get())) {
        return TNumber::TruncLong(number->value);
    }
    return TNumber::ParseLong(TData::TextOf(value));
}
} // namespace

int64_t TData::GetLong(std::string_view key, int64_t def) const {
    const TObjectPtr value = Get(key);
    return value ? longOf(value) : def;
}

float TData::GetFloat(std::string_view key, float def) const {
    const TObjectPtr value = Get(key);
    if (!value) {
        return def;
    }
    // Reads through GetDouble again, so texts are parsed the same way before narrowing to float.
    return TNumber::NarrowFloat(GetDouble(key, 0.0));
}

int32_t TData::GetInt(std::string_view key, int32_t def) const {
    const TObjectPtr value = Get(key);
    if (!value) {
        return def;
    }
    // Values outside the int32_t range clamp to its ends, e.g. 3e9 gives 2147483647.
    return TNumber::ClampInt(longOf(value));
}

std::shared_ptr<TData> TData::GetData(std::string_view key, std::shared_ptr<TData> def) const {
    const TObjectPtr value = Get(key);
    if (!value) {
        return def;
    }
    // A present value that is not a record gives null, not def.
    return std::dynamic_pointer_cast<TData>(value);
}
