#pragma once
// The cell classes a field can be shown with and the identifiers its view
// model asks for them by, so that every table showing fields (the form, a
// sub-form row editor) registers the same set.

#include "Form/Cells/FieldCellClass.h"
#include "UIKit/Forward.h"

#include <string>
#include <vector>

namespace plexora {

class FieldViewModel;

struct FieldCellRegistration {
    // shared: one reusable class per identifier; perField: the identifier
    // names one field (notes, rich text); tableOnly: not pooled on tablets.
    enum class Scope : unsigned char { shared, perField, tableOnly };
    CellClass cellClass;
    std::string identifier;
    Scope scope = Scope::shared;
};

// In registration order; `pad` adds the tablet-only classes. Notes cells
// are listed, but tables build them ahead rather than dequeue them.
std::vector<FieldCellRegistration> fieldCellRegistrations(const FieldViewModel& viewModel, bool pad);

// The same registrations one at a time, each class by its name only (a
// form's fields name the same few classes over and over; a table that has
// the class under that identifier already need not make it again).
class FieldCellRegistrationSink {
public:
    virtual void add(FieldCellRegistration::Scope scope, const char* className,
                     const std::string& identifier) = 0;

protected:
    ~FieldCellRegistrationSink() = default;
};
void forEachFieldCellRegistration(const FieldViewModel& viewModel, bool pad, FieldCellRegistrationSink& sink);
// Registers the class under its identifier with the table.
void registerFieldCell(UIKit::UITableView& table, const FieldCellRegistration& registration);
void registerFieldCell(UIKit::UITableView& table, const CellClass& cellClass, const std::string& identifier);

}  // namespace plexora
