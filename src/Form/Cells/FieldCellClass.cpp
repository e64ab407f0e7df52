#include "Form/Cells/FieldCellClass.h"

#include "Form/Cells/PlaceholderFieldCell.h"

#include <unordered_map>

namespace plexora {

namespace {
std::unordered_map<std::string, CellClass>& installedCellClasses() {
    static std::unordered_map<std::string, CellClass> classes;
    return classes;
}
}  // namespace

void FieldCellClasses::install(CellClass cellClass) {
    std::string name = cellClass.name;
    installedCellClasses().insert_or_assign(std::move(name), std::move(cellClass));
}

CellClass FieldCellClasses::named(const std::string& name) {
    if (auto found = installedCellClasses().find(name); found != installedCellClasses().end())
        return found->second;
    return {name, [name](UIKit::UITableViewCellStyle style, const std::string& identifier) {
                return std::static_pointer_cast<UIKit::UITableViewCell>(
                    std::make_shared<PlaceholderFieldCell>(name, style, identifier));
            }};
}

}  // namespace plexora
