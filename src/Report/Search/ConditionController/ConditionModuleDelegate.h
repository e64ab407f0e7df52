#pragma once
// Told once, on Done or Remove, what a column's condition became: none
// means the column is to carry no condition. The column is the one the
// condition screen was opened with.

#include "RIRavaRodidirov/SearchableColumn.h"

#include <optional>

namespace plexora {

class ConditionModuleDelegate {
public:
    virtual ~ConditionModuleDelegate();
    virtual void didChange(const std::optional<RIRavaRodidirov::SearchCondition>& condition,
                           const RIRavaRodidirov::SearchableColumn& searchColumn) = 0;
};

}  // namespace plexora
