#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <map>
#include <memory>
#include <string>

class TTooltipBase;

// Named tooltips kept together (names ignore letter case), updated and
// rendered as one.
class TTooltipBaseGroup : public TObject {
    ORBIVANE_CLASS(TTooltipBaseGroup, TObject)
public:
    virtual void Add(const std::string& key, const std::shared_ptr<TTooltipBase>& tooltip);
    virtual std::shared_ptr<TTooltipBase> Get(const std::string& key) const;
    virtual void Update();
    virtual void Render(float x, float y);

    std::map<std::string, std::shared_ptr<TTooltipBase>> entries;
};
