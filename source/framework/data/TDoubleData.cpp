/*
 * Registers the number value class with its value field and text hooks, and turns the value into
 * display and persistence text and back.
 */
#include "framework/data/TDoubleData.h"

#include "framework/base/TNumber.h"

ORBIVANE_DEFINE_CLASS(TDoubleData, [](TClassBuilder<TDoubleData>& c) {
    c.Field("value", &TDoubleData::value);
    c.TextHooks(&TDoubleData::SerializeTDoubleDataToString, &TDoubleData::DeSerializeTDoubleDataFromString);
})

std::string TDoubleData::ToString() const {
    return TNumber::FormatDouble(value);
}

std::string TDoubleData::SerializeTDoubleDataToString() const {
    if (TNumber::IsWholeLong(value)) {
        return TNumber::FormatLong(static_cast<int64_t>(value));
    }
    return TNumber::FormatDouble(value);
}

void TDoubleData::DeSerializeTDoubleDataFromString(const std::string& text) {
    // The stored value is whatever TNumber::ParseDouble returns for the text.
    value = TNumber::ParseDouble(text);
}
