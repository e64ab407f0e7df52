#pragma once
// The record preview's presenter: the record shown (its field values are
// the rows, asked for when the record comes without them), the header text,
// whether the deselect button shows, and the tool tip of the field.

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordCell.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"

#include "Base/Error.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// What the presenter asks of the preview screen.
class CRMChoiceRecordViewProtocol {
public:
    virtual ~CRMChoiceRecordViewProtocol();
    virtual void showRecordLoader() = 0;
    virtual void hideRecordLoader() = 0;
    virtual void hideRecordMessage() = 0;
    virtual void showRecordMessage(const std::string& text) = 0;
    virtual void showRecordError(const Base::Error& error) = 0;
    virtual void reloadData() = 0;
    virtual void showToolTipPop(const std::string& text, double duration) = 0;
    virtual void hideToolTipPop() = 0;
    virtual void configureToolTipTap() = 0;
    virtual std::shared_ptr<UIKit::UIView> screenView() const = 0;
};

class CRMChoiceRecordRouterProtocol {
public:
    virtual ~CRMChoiceRecordRouterProtocol();
};

class CRMChoiceRecordPresenter final : public CRMChoiceRecordCallBackDelegate,
                                       public CRMChoiceRecordCellDelegate {
public:
    CRMChoiceRecordPresenter(std::weak_ptr<CRMChoiceRecordViewProtocol> view,
                             std::shared_ptr<CRMChoiceRecordRouterProtocol> router, CRMViewModel crmViewModel,
                             CRMRecordViewModel record, std::weak_ptr<CRMChoiceRecordPageDelegate> delegate);
    ~CRMChoiceRecordPresenter() override;

    void viewDidLoad();
    void viewDidAppear();
    void showToolTip();
    void viewWillDisappear();
    std::size_t numberOfRows() const { return m_record.fieldValuePairs.size(); }
    FormViewMode viewMode() const override;
    std::shared_ptr<UIKit::UIView> sourceView() const override;
    // The row's pair with the key's underscores shown as spaces; none past the end.
    std::optional<RIRavaRodidirov::Choice> viewModelForRow(std::size_t row) const;
    void delesectRecord();

    const CRMViewModel& crmViewModel() const { return m_crmViewModel; }
    const CRMRecordViewModel& record() const { return m_record; }
    bool showsDeselect() const { return m_showsDeselect; }
    void setShowsDeselect(bool shows) { m_showsDeselect = shows; }
    const std::optional<std::string>& headerText() const { return m_headerText; }
    void setHeaderText(std::optional<std::string> text) { m_headerText = std::move(text); }

    // --- Answers ------------------------------------------------------------------------
    void fetchedCRMChoice(const CRMRecordViewModel& record, const std::string& id,
                          const std::string& linkName) override;
    void hideContentLoader() override;
    void handle(const Base::Error& error) override;

private:
    // The tool tip shows on the first screen only, and only in the narrow layout.
    std::optional<std::string> toolTipToShow() const;

    std::weak_ptr<CRMChoiceRecordViewProtocol> m_view;
    std::shared_ptr<CRMChoiceRecordRouterProtocol> m_router;
    CRMViewModel m_crmViewModel;
    CRMRecordViewModel m_record;
    std::weak_ptr<CRMChoiceRecordPageDelegate> m_delegate;
    bool m_showsDeselect = false;
    std::optional<std::string> m_headerText;
};

}  // namespace plexora
