#pragma once

#include "framework/data/TData.h"
#include "framework/data/TObjectArray.h"

#include <memory>
#include <vector>

// The records of a value that lists them: an array of records, or a record
// whose values are records (in key order). Other entries are skipped.
inline std::vector<std::shared_ptr<TData>> RecordsIn(const TObjectPtr& value) {
    std::vector<std::shared_ptr<TData>> records;
    if (auto array = ObjectAs<TObjectArray>(value)) {
        for (const auto& item : array->items) {
            if (auto record = ObjectAs<TData>(item)) {
                records.push_back(record);
            }
        }
    } else if (auto record = ObjectAs<TData>(value)) {
        for (const auto& [key, item] : record->Entries()) {
            if (auto inner = ObjectAs<TData>(item)) {
                records.push_back(inner);
            }
        }
    }
    return records;
}
