#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecordPage/CRMChoiceRecordPagePresenter.h"

namespace plexora {

CRMChoiceRecordPageRouterProtocol::~CRMChoiceRecordPageRouterProtocol() = default;

CRMChoiceRecordPagePresenter::CRMChoiceRecordPagePresenter(
    std::shared_ptr<CRMChoiceRecordPageRouterProtocol> router, CRMViewModel crmViewModel,
    std::weak_ptr<CRMChoiceRecordPageDelegate> delegate)
    : m_router(std::move(router)), m_crmViewModel(std::move(crmViewModel)), m_delegate(std::move(delegate)) {}

CRMChoiceRecordPagePresenter::~CRMChoiceRecordPagePresenter() = default;

std::optional<CRMRecordViewModel> CRMChoiceRecordPagePresenter::crmRecord(long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_crmViewModel.records.size()) return std::nullopt;
    return m_crmViewModel.records[static_cast<std::size_t>(index)];
}

void CRMChoiceRecordPagePresenter::selectedRecord(long index) {
    if (index < 0) return;
    if (auto owner = m_delegate.lock())
        owner->selectedCRMChoice(static_cast<std::size_t>(index), m_crmViewModel);
}

std::optional<long> CRMChoiceRecordPagePresenter::recordIndexFor(const std::string& recordId) const {
    const auto& records = m_crmViewModel.records;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].id == recordId) return static_cast<long>(i);
    return std::nullopt;
}

}  // namespace plexora
