#pragma once
// The contracts of the kanban board module: what the board interactor tells
// its presenter, and what the presenter tells the board screen.

#include "Report/ReportFooter/ReportFooterViewProtocol.h"

#include "Base/Error.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"

#include <optional>

namespace plexora {

class KanbanInteractorOutputProtocol {
public:
    virtual ~KanbanInteractorOutputProtocol();
    virtual void reportDidLoaded(const RIRavaRodidirov::Reports::KanbanReport& report) = 0;
    virtual void reportDidLoaded(const Base::Error& error) = 0;
    virtual void updateRecordCount(std::optional<int> count) = 0;
    // The count request failed.
    virtual void recordCountFailed() = 0;
};

class KanbanViewProtocol : public ReportFooterViewProtocol {
public:
    ~KanbanViewProtocol() override;
    virtual void reloadCompleteUI(const RIRavaRodidirov::Reports::KanbanReport& report) = 0;
    virtual void reportDidLoaded(const Base::Error& error) = 0;
    virtual void updateViewRecordCount(std::optional<int> count) = 0;
    // The total could not be counted: said in its place, unless one is known.
    virtual void viewRecordCountFailed() = 0;
    virtual void showContentLoader() = 0;
    virtual void hideAllLoaders() = 0;
};

}  // namespace plexora
