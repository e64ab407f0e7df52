#pragma once
// How the parts of the CRM record summary talk: the screen shows a data
// source, its loader and errors; the presenter loads on view load; the
// interactor makes the one core call and answers the presenter.

#include "Base/Error.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldValues.h"

#include <memory>
#include <string>

namespace plexora {

class CRMSummaryDataSource;

class CRMSummaryViewProtocol {
public:
    virtual ~CRMSummaryViewProtocol();
    virtual void reload(std::shared_ptr<CRMSummaryDataSource> dataSource) = 0;
    virtual void showCRMContentLoader() = 0;
    virtual void hideCRMContentLoader() = 0;
    virtual void handleCRMError(const Base::Error& error) = 0;
    // An answer with nothing to show says so over the empty table.
    virtual void showCRMEmptyState() = 0;
};

class CRMSummaryPresenterProtocol {
public:
    virtual ~CRMSummaryPresenterProtocol();
    // Also the retry of the error screens: the record is fetched again.
    virtual void viewDidLoad() = 0;
};

class CRMSummaryInteractorInputProtocol {
public:
    virtual ~CRMSummaryInteractorInputProtocol();
    virtual void loadCrmData(RIRavaRodidirov::ModuleType module, const std::string& crmId) = 0;
};

class CRMSummaryInteractorOutputProtocol {
public:
    virtual ~CRMSummaryInteractorOutputProtocol();
    virtual void dataObtained(const RIRavaRodidirov::CRMFieldValue& crmFieldValue) = 0;
    virtual void dataLoadFailed(const Base::Error& error) = 0;
};

class CRMSummaryRouterProtocol {
public:
    virtual ~CRMSummaryRouterProtocol();
};

}  // namespace plexora
