#pragma once
// A loaded form data source over a small form, and builders of the core
// fields and change sets its tests use.

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "form/LibraryTestSupport.h"

namespace RIRavaRodidirov {
// Readable paths in test failures.
inline void PrintTo(const FieldAccessPath& path, std::ostream* out) {
    *out << "path(" << path.topLevelLinkName();
    if (path.isRowPath()) *out << "/" << path.entryId() << "/" << path.fieldLinkName();
    if (!path.subFieldLinkName().empty()) *out << "." << path.subFieldLinkName();
    *out << ")";
}
}  // namespace RIRavaRodidirov

namespace dstest {

using namespace RIRavaRodidirov;
using namespace plexora;
using namespace formtest;
using Path = FieldAccessPath;

class FakeFormPresenter final : public FormDataSourceDelegate {
public:
    FormViewMode mode = FormViewMode::regular;
    FormViewMode viewMode() const override { return mode; }
};

inline FieldTaskType task(int n) { return FieldTaskType{n}; }
inline Choice c(const std::string& k) { return {k, "Label " + k}; }

// The keys of choice models, in order.
inline std::vector<std::string> keys(const ChoiceModels& models) {
    std::vector<std::string> out;
    for (const auto& m : models) out.push_back(m.key);
    return out;
}

inline std::shared_ptr<NameField> nameField(std::string linkName, std::string first = "", std::string last = "") {
    auto f = std::make_shared<NameField>(at(std::move(linkName)));
    f->subFieldList = {textSub(SubFieldType::firstName, "first", std::move(first)),
                       textSub(SubFieldType::lastName, "last", std::move(last))};
    return f;
}

// A copy of the form whose field `linkName` went through `change`.
template <typename T, typename Change>
Form changed(Form form, const std::string& linkName, Change change) {
    auto copy = mutableCopy(dynamic_cast<const T&>(*form.getField(linkName)));
    change(*copy);
    form.setField(copy);
    return form;
}

inline WorkFlowChangeSet changeSet(const Form& altered, std::vector<Path> paths, std::vector<int> tasks,
                                   std::vector<int> formTasks = {}) {
    std::vector<FieldTaskType> t, f;
    for (int n : tasks) t.push_back(task(n));
    for (int n : formTasks) f.push_back(task(n));
    return WorkFlowChangeSet(std::move(paths), std::move(t), std::move(f), altered);
}

// Section "Top" (A, Pick, Many, Full), section "Lower" (B) and, in a
// section of its own, Rows: a sub-form of Qty and Kind with row r1; and the
// footer button "Save".
inline Form sampleForm() {
    auto pick = std::make_shared<DropdownField>(at("Pick"));
    pick->value.choices = {c("a"), c("b")};
    auto many = std::make_shared<MultiSelectField>(at("Many"));
    many->value.choices = {c("a"), c("b")};
    auto kind = std::make_shared<DropdownField>(at("Kind"));
    kind->value.choices = {c("x"), c("y")};
    auto rows = subForm("Rows", {text("Qty"), kind});
    rows->appendEntry(SubFormEntry{"r1", {{Path::subFormField("Rows", "r1", "Qty"), TextFieldValue{"1"}}}, {}, {}});
    Button save;
    save.displayName = save.linkName = "Save";
    return Form({section("Top"), text("A"), pick, many, nameField("Full", "Ann", "Lee"), section("Lower"), text("B"),
                 rows},
                {save});
}

class DataSourceTest : public TranslatedTexts {
protected:
    std::shared_ptr<FakeFormPresenter> presenter = std::make_shared<FakeFormPresenter>();
    std::shared_ptr<FormDataSource> dataSource = std::make_shared<FormDataSource>(FormUIMode::normal, presenter);
    Form form = sampleForm();

    void load(const Form& f, const WorkFlowChangeSet& first = {}) {
        form = f;
        dataSource->reload(form, first, FormUIMode::normal, presenter);
    }
    void load() { load(sampleForm()); }

    FieldViewModel base(const std::string& linkName) const { return dataSource->getViewModel(Path::field(linkName)); }
    // The view model the table shows for a link name; empty when not shown.
    FieldViewModel shown(const std::string& linkName) const {
        auto at = columnPosition(dataSource->filteredViewModelLibrary().sections, Path::field(linkName));
        if (!at || !at->pointer.asField()) return {};
        const FieldViewModel* vm = dataSource->filteredViewModelLibrary().viewModel(at->pointer);
        return vm ? *vm : FieldViewModel();
    }
    template <typename T>
    const T& baseAs(const std::string& linkName) const {
        m_keep = base(linkName);
        const T* out = m_keep.as<T>();
        if (!out) throw std::runtime_error("no view model of that kind for " + linkName);
        return *out;
    }
    const SubFormViewModel& subFormRows() const { return baseAs<SubFormViewModel>("Rows"); }

private:
    mutable FieldViewModel m_keep;
};

}  // namespace dstest
