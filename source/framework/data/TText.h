#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>
#include <string>

// A text stored as a value in records and arrays (the files call it "String").
class TText : public TObject {
    ORBIVANE_CLASS(TText, TObject)
public:
    TText() = default;
    explicit TText(std::string text) : value(std::move(text)) {}
    static std::shared_ptr<TText> Create(std::string text) {
        return std::make_shared<TText>(std::move(text));
    }
    std::string ToString() const override { return value; }

    std::string value;
};
