#pragma once
// The record pager's presenter: the records it pages through (those the
// picker had loaded when it opened) and the owner told of a selection.

#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CRMChoiceRecordPageRouterProtocol {
public:
    virtual ~CRMChoiceRecordPageRouterProtocol();
};

class CRMChoiceRecordPagePresenter final {
public:
    CRMChoiceRecordPagePresenter(std::shared_ptr<CRMChoiceRecordPageRouterProtocol> router,
                                 CRMViewModel crmViewModel,
                                 std::weak_ptr<CRMChoiceRecordPageDelegate> delegate);
    ~CRMChoiceRecordPagePresenter();

    std::size_t totalRecords() const { return m_crmViewModel.records.size(); }
    std::optional<CRMRecordViewModel> crmRecord(long index) const;
    void selectedRecord(long index);
    std::optional<long> recordIndexFor(const std::string& recordId) const;

    const CRMViewModel& crmViewModel() const { return m_crmViewModel; }
    const std::weak_ptr<CRMChoiceRecordPageDelegate>& delegate() const { return m_delegate; }

private:
    std::shared_ptr<CRMChoiceRecordPageRouterProtocol> m_router;
    CRMViewModel m_crmViewModel;
    std::weak_ptr<CRMChoiceRecordPageDelegate> m_delegate;
};

}  // namespace plexora
