#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordPresenter.h"

#include "Utilities/Translator.h"

#include <algorithm>

namespace plexora {

CRMChoiceRecordViewProtocol::~CRMChoiceRecordViewProtocol() = default;
CRMChoiceRecordRouterProtocol::~CRMChoiceRecordRouterProtocol() = default;

CRMChoiceRecordPresenter::CRMChoiceRecordPresenter(std::weak_ptr<CRMChoiceRecordViewProtocol> view,
                                                   std::shared_ptr<CRMChoiceRecordRouterProtocol> router,
                                                   CRMViewModel crmViewModel, CRMRecordViewModel record,
                                                   std::weak_ptr<CRMChoiceRecordPageDelegate> delegate)
    : m_view(std::move(view)),
      m_router(std::move(router)),
      m_crmViewModel(std::move(crmViewModel)),
      m_record(std::move(record)),
      m_delegate(std::move(delegate)) {}

CRMChoiceRecordPresenter::~CRMChoiceRecordPresenter() = default;

void CRMChoiceRecordPresenter::viewDidLoad() {
    auto view = m_view.lock();
    if (!m_record.fieldValuePairs.empty()) {
        if (view) {
            view->hideRecordLoader();
            view->hideRecordMessage();
        }
        return;
    }
    // The loader goes up first: an answer given at once takes it down.
    if (view) view->showRecordLoader();
    if (auto owner = m_delegate.lock()) owner->fetchCRMChoice(m_record.id, m_crmViewModel);
}

std::optional<std::string> CRMChoiceRecordPresenter::toolTipToShow() const {
    if (!m_showsDeselect) return std::nullopt;
    auto owner = m_delegate.lock();
    if (!owner || owner->viewMode() == FormViewMode::regular) return std::nullopt;
    return m_crmViewModel.toolTip();
}

void CRMChoiceRecordPresenter::viewDidAppear() {
    auto view = m_view.lock();
    if (!view) return;
    showToolTip();
    // Pages of the pager share the picker's bar and never show the tool tip:
    // a recogniser from each page would toggle it several times.
    if (m_showsDeselect) view->configureToolTipTap();
}

void CRMChoiceRecordPresenter::showToolTip() {
    auto view = m_view.lock();
    if (const auto text = toolTipToShow(); view && text) view->showToolTipPop(*text, 3.0);
}

void CRMChoiceRecordPresenter::viewWillDisappear() {
    auto view = m_view.lock();
    if (view && m_showsDeselect && m_crmViewModel.toolTip()) view->hideToolTipPop();
}

FormViewMode CRMChoiceRecordPresenter::viewMode() const {
    auto owner = m_delegate.lock();
    return owner ? owner->viewMode() : FormViewMode::compact;
}

std::shared_ptr<UIKit::UIView> CRMChoiceRecordPresenter::sourceView() const {
    auto view = m_view.lock();
    return view ? view->screenView() : nullptr;
}

std::optional<RIRavaRodidirov::Choice> CRMChoiceRecordPresenter::viewModelForRow(std::size_t row) const {
    if (row >= m_record.fieldValuePairs.size()) return std::nullopt;
    auto pair = m_record.fieldValuePairs[row];
    std::replace(pair.key.begin(), pair.key.end(), '_', ' ');
    return pair;
}

void CRMChoiceRecordPresenter::delesectRecord() {
    if (auto owner = m_delegate.lock()) owner->deSelectedCRMChoice(m_record, m_crmViewModel);
}

void CRMChoiceRecordPresenter::fetchedCRMChoice(const CRMRecordViewModel& record, const std::string&,
                                                const std::string&) {
    auto view = m_view.lock();
    // An answer without the record is nothing to show, not a load still on its way.
    if (record.displayText.empty() && record.fieldValuePairs.empty()) {
        if (view) {
            view->hideRecordLoader();
            view->showRecordMessage(KQLocalizedString("recordlisting.nodataavailable"));
        }
        return;
    }
    m_record = record;
    if (view) {
        view->hideRecordLoader();
        view->reloadData();
    }
}

void CRMChoiceRecordPresenter::hideContentLoader() {
    if (auto view = m_view.lock()) view->hideRecordLoader();
}

void CRMChoiceRecordPresenter::handle(const Base::Error& error) {
    if (auto view = m_view.lock()) view->showRecordError(error);
}

}  // namespace plexora
