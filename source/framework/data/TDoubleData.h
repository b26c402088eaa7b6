#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>
#include <string>

// A number stored as a value in a record.
class TDoubleData : public TObject {
    ORBIVANE_CLASS(TDoubleData, TObject)
public:
    TDoubleData() = default;
    explicit TDoubleData(double v) : value(v) {}
    static std::shared_ptr<TDoubleData> Create(double v) { return std::make_shared<TDoubleData>(v); }

    // "%#.17lg": 5 gives 5.0000000000000000.
    std::string ToString() const override;
    // Whole numbers as plain integers ("5", "-12"), others as "%#.17lg".
    std::string SerializeTDoubleDataToString() const;
    void DeSerializeTDoubleDataFromString(const std::string& text);

    double value = 0.0;
};
