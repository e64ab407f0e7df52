// Every cell class a field can name is registered under every identifier
// the field's view model can return. On tablets, where the column tables draw
// from the screen's cell pool, that is done for every field before the table
// shows the form, on the table and in the pool, and the notes cells are built
// and filled ahead of time. On phones a field's classes are registered on the
// table when one of its rows is first shown, and a notes cell, a row of its
// own, is built and filled then: a long form registers, makes and parses only
// what it shows.

#include "Form/LiveForm/Screen/FormViewController.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FieldCellRegistration.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/HeaderFooterViews/SectionHeaderView.h"

#include "RIRavaRodidirov/Form/LinkNameMap.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/RememberedCast.h"

#include "UIKit/UIDevice.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plexora {

using RIRavaRodidirov::FieldType;

namespace {

CellClass cellClass(const char* name) {
    return FieldCellClasses::named(name);
}

}  // namespace

void FormViewController::register_(const std::optional<CellClass>& cellClass, const std::string& identifier) {
    if (isPadIdiom()) m_dequeueManager.register_(cellClass, identifier, false);
}

void FormViewController::registerClasses() {
    if (!m_presenter) return;
    const auto& table = tableView();
    const bool pad = isPadIdiom();
    using Scope = FieldCellRegistration::Scope;
    // Fields of one kind name the same classes under the same identifiers:
    // the table takes each identifier again only when its class differs
    // from the one it took last in this pass, and a class is made only
    // when something takes it, once per pass.
    struct Registrar final : FieldCellRegistrationSink {
        FormViewController& screen;
        UIKit::UITableView& table;
        bool pad;
        // Open addressing over names kept in blocks: a form takes hundreds of identifiers.
        RIRavaRodidirov::LinkNameMap<std::string_view> classByIdentifier;
        // The classes made in this pass, by the name they were asked by.
        std::vector<std::pair<std::string_view, CellClass>> classes;
        Registrar(FormViewController& screen, UIKit::UITableView& table, bool pad)
            : screen(screen), table(table), pad(pad) {}
        const CellClass& classNamed(std::string_view name) {
            for (const auto& [made, cls] : classes)
                if (made.data() == name.data()) return cls;
            for (const auto& [made, cls] : classes)
                if (made == name) return cls;
            return classes.emplace_back(name, cellClass(name.data())).second;
        }
        void add(Scope scope, const char* className, const std::string& identifier) override {
            const std::string_view name = className;
            const auto found = classByIdentifier.find(identifier);
            const bool onTable = found == classByIdentifier.end() || found->second != name;
            if (onTable) classByIdentifier.insert_or_assign(identifier, name);
            const bool pooled = pad && (scope == Scope::shared || scope == Scope::perField);
            if (!onTable && !pooled) return;
            const CellClass& cls = classNamed(name);
            if (onTable) registerFieldCell(table, cls, identifier);
            // The screen's pool holds cells on tablets only.
            if (scope == Scope::shared && pad) screen.register_(cls, identifier);
            if (scope == Scope::perField && pad) screen.m_dequeueManager.register_(cls, identifier, true);
        }
    } registrar(*this, *table, pad);
    // A phone's table takes again what its shown rows registered: the cells
    // it keeps for reuse go, as they go when every field registers.
    for (const auto& [identifier, className] : m_registeredFieldCells)
        registerFieldCell(*table, registrar.classNamed(className), identifier);
    // Sections mostly share one header identifier: taken again, it would
    // register the same class under the same name.
    const std::string* headerTaken = nullptr;
    for (const auto& section : m_presenter->dataSource()->baseViewModel().sections) {
        if (section.isFieldEnabled &&
            (!headerTaken || *headerTaken != section.fieldBase.reusableIdentifier)) {
            table->registerHeaderFooter<SectionHeaderView>(section.fieldBase.reusableIdentifier);
            headerTaken = &section.fieldBase.reusableIdentifier;
        }
        // A section's columns are a cell of their own in the regular
        // layout, which only a tablet shows.
        if (!pad) continue;
        const std::string columnIdentifier = SectionColumnViewCellHelper::nonReuseIdentifier(section);
        table->registerCell<SectionColumnViewCell>(columnIdentifier);
        registrar.classByIdentifier.erase(columnIdentifier);
        const auto& viewModels = section.fieldsInSection;
        for (std::size_t i = 0; i < viewModels.size(); ++i) {
            const auto& viewModel = viewModels[i];
            // On the table and, on tablets, in the pool (kept per field where the cell is).
            forEachFieldCellRegistration(viewModel, pad, registrar);
            if (viewModel->fieldType() == FieldType::notes) fillWebViewCell(viewModel);
        }
    }
}

void FormViewController::registerFieldCells(const FieldViewModel& viewModel) {
    if (!viewModel) return;
    struct Registrar final : FieldCellRegistrationSink {
        FormViewController& screen;
        UIKit::UITableView& table;
        Registrar(FormViewController& screen, UIKit::UITableView& table) : screen(screen), table(table) {}
        // An identifier keeps the class it was first registered with.
        void add(FieldCellRegistration::Scope, const char* className,
                 const std::string& identifier) override {
            if (screen.m_registeredFieldCells.try_emplace(identifier, className).second)
                registerFieldCell(table, cellClass(className), identifier);
        }
    } registrar(*this, *tableView());
    forEachFieldCellRegistration(viewModel, false, registrar);
}

std::shared_ptr<UIKit::UITableViewCell> FormViewController::heldWebViewCell(const FieldViewModel& viewModel) {
    if (auto held = m_webViewCells.find(viewModel->linkName()); held != m_webViewCells.end())
        return held->second;
    if (isPadIdiom() || viewModel->fieldType() != FieldType::notes) return nullptr;
    auto cell = cellClass("NotesCell")
                    .make(UIKit::UITableViewCellStyle::default_, viewModel->nonReusableIdentifier());
    if (cell) m_webViewCells[viewModel->linkName()] = cell;
    return cell;
}

void FormViewController::fillWebViewCell(const FieldViewModel& viewModel) {
    if (!m_presenter || !viewModel) return;
    const bool compact = viewMode() == FormViewMode::compact;
    const auto layoutType = m_presenter->layoutType();
    auto configure = [&](UIKit::UITableViewCell& cell) {
        auto* model = Base::rememberedCast<DefaultModelProtocol>(&cell);
        auto* reloadable = Base::rememberedCast<ReloadProtocol>(&cell);
        if (model) model->setDelegate(m_presenter->fieldEditor());
        if (reloadable) reloadable->reload(viewModel, layoutType, MaskType::none);
    };
    const std::string& linkName = viewModel->linkName();
    const std::string identifier = viewModel->nonReusableIdentifier();
    auto found = m_webViewCells.find(linkName);
    if (viewModel->fieldType() == FieldType::notes && found == m_webViewCells.end()) {
        auto cell = cellClass("NotesCell").make(UIKit::UITableViewCellStyle::default_, identifier);
        if (compact && cell) configure(*cell);
        if (cell) m_webViewCells[linkName] = cell;
    } else if (found != m_webViewCells.end() && found->second) {
        if (compact) configure(*found->second);
        m_webViewCells[linkName] = found->second;
    }
    if (!isPadIdiom()) return;
    auto pooled = m_dequeueManager.dequeueReusableCell(identifier);
    if (!pooled) return;
    if (dynamic_cast<DefaultModelProtocol*>(pooled.get()) == nullptr) return;
    if (!compact) configure(*pooled);
    m_dequeueManager.queueReusableCell(pooled, identifier);
}

}  // namespace plexora
