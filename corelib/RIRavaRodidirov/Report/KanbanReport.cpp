#include "RIRavaRodidirov/Report/KanbanReport.h"

namespace RIRavaRodidirov::Reports {

const KanbanData* KanbanReport::dataFor(const std::string& key) const {
    auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
}

KanbanData* KanbanReport::dataFor(const std::string& key) {
    auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
}

const KanbanCategory* KanbanReport::category(const std::string& key) const {
    for (const auto& category : categories) {
        if (category.key == key) return &category;
    }
    return nullptr;
}

}  // namespace RIRavaRodidirov::Reports
