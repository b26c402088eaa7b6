#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/data/TData.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/text/TLocalizedString.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Classes whose fields cover every kind the persistence format writes.
class TPersistProbe;

class TPersistProbeItem : public TObject {
    ORBIVANE_CLASS(TPersistProbeItem, TObject)
public:
    int32_t number = 0;
    std::shared_ptr<TVec2D> position;
    // The probe that owns this item (a link back, not keeping it alive).
    std::weak_ptr<TPersistProbe> owner;
};

class TPersistProbe : public TObject {
    ORBIVANE_CLASS(TPersistProbe, TObject)
public:
    uint8_t smallNumber = 0;
    uint16_t mediumNumber = 0;
    int32_t count = 0;
    int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string name;
    std::shared_ptr<TPersistProbeItem> first;
    std::shared_ptr<TPersistProbeItem> second;
    std::vector<int32_t> numbers;
    std::vector<float> floats;
    std::vector<std::string> words;
    std::vector<std::shared_ptr<TPersistProbeItem>> items;
    std::map<int32_t, std::shared_ptr<TPersistProbeItem>> byID;
    std::map<std::string, std::string> notes;
    std::list<std::shared_ptr<TObject>> queue;
    std::shared_ptr<TData> record;
    std::shared_ptr<TRectangle> area;
    std::shared_ptr<TLocalizedString> title;
    int32_t keptAtDefault = 42;
    int32_t cache = 7;
};

// The classes a probe document may hold.
std::vector<std::string> ProbeClasses();
