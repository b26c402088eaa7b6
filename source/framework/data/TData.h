#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/data/TLowerString.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The game's general key/value record: an ordered map from case-insensitive
// text keys to shared object values (texts, boxed numbers, nested records,
// arrays or any game object). Every typed getter takes a default that is
// returned when the key is absent, so callers never test for presence
// first; a value of an unexpected kind reads as 0, false or the empty text.
// Entries enumerate in key order, not in insertion order; a key added again
// in another spelling keeps its first spelling.
class TData : public TObject {
    ORBIVANE_CLASS(TData, TObject)
public:
    struct KeyLess {
        using is_transparent = void;
        bool operator()(const std::shared_ptr<TLowerString>& a,
                        const std::shared_ptr<TLowerString>& b) const {
            return a->Compare(*b) < 0;
        }
        bool operator()(const std::shared_ptr<TLowerString>& a, std::u16string_view b) const {
            return TLowerString::CompareUnits(a->Lower(), b) < 0;
        }
        bool operator()(std::u16string_view a, const std::shared_ptr<TLowerString>& b) const {
            return TLowerString::CompareUnits(a, b->Lower()) < 0;
        }
    };
    using Map = std::map<std::shared_ptr<TLowerString>, TObjectPtr, KeyLess>;

    TData() = default;
    static std::shared_ptr<TData> Create() { return std::make_shared<TData>(); }

    // Replaces the content with the entries of `map` (values shared).
    TData& Init(const Map* map);
    int Clear();
    // Debug dump, nested records indented by depth.
    std::string ToStringFormat(int depth) const;
    std::string ToString() const override { return ToStringFormat(0); }
    // A copy; nested records are copied too, every other value is shared.
    std::shared_ptr<TData> Copy() const;
    // Adds every entry of source to target (overwriting). 0 if either is null.
    static int JoinData(const TData* source, TData* target);
    // Joins each non-null set into this record in order; later sets win.
    int AppendDataSets(const std::vector<std::shared_ptr<TData>>& sets);
    TData& Append(const TData* other);
    const TData& AppendTo(TData* target) const;
    // What b has that a lacks or holds as a different text (nested records recursively).
    static std::shared_ptr<TData> GetDataDifference(const TData* a, const TData* b);
    std::shared_ptr<TData> GetDifferenceTo(const TData* other) const;

    TData& Add(std::string_view key, TObjectPtr value);
    TData& Add(const std::shared_ptr<TLowerString>& key, TObjectPtr value);
    TData& AddString(std::string_view key, std::string_view text);
    TData& AddNumber(std::string_view key, double number);
    TData& AddNumber(const std::shared_ptr<TLowerString>& key, double number);
    // The key object of that text, made once per thread and shared by every
    // record it is added to: records made in bulk (the events of every
    // launch, say) skip making their keys each time. For fixed keys only.
    static const std::shared_ptr<TLowerString>& SharedKey(std::string_view text);
    // Stores "TRUE" for "1", "true" or "yes" (any case), else "FALSE".
    TData& AddBoolString(std::string_view key, std::string_view text);
    TData& AddBool(std::string_view key, int flag);
    // Removes the entry and returns its value (null when absent).
    TObjectPtr Remove(std::string_view key);
    int Has(std::string_view key) const;

    // The value, or `def` when absent or null. "group::key" looks into a nested record first.
    TObjectPtr Get(std::string_view key, TObjectPtr def = nullptr) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    int GetBool(std::string_view key, int def = 0) const;
    double GetDouble(std::string_view key, double def = 0.0) const;
    int64_t GetLong(std::string_view key, int64_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    // The nested record; `def` when absent; null when the value is not a record.
    std::shared_ptr<TData> GetData(std::string_view key, std::shared_ptr<TData> def = nullptr) const;

    const Map& Entries() const { return data; }
    // The entry of exactly this key (no "group::key" paths), or Entries().end().
    Map::const_iterator Find(std::string_view key) const;
    size_t Count() const { return data.size(); }

    // The text a value reads as (the empty text for values that are not texts).
    static std::string TextOf(const TObjectPtr& value);

private:
    // The value of exactly this key (no path), or null; `found` tells whether an entry exists.
    TObjectPtr plainGet(std::string_view key, bool* found = nullptr) const;

    Map data;
};
