#pragma once
// A field cell built on the cell base that records every kind-specific
// call, a field view model to configure it with, and a recording delegate.

#include "Form/Cells/FieldCell.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"

#include "RIRavaRodidirov/ThemeInfo.h"
#include "UIKit/UIView.h"

#include <string>
#include <vector>

namespace formuitest {

class ProbeCell : public plexora::FieldCell, public plexora::KeyboardAccessory<ProbeCell> {
public:
    explicit ProbeCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::default_,
                       const std::string& reuseIdentifier = "probe",
                       TitleLayout titleLayout = TitleLayout::direct,
                       InputAlignment alignment = InputAlignment::top);
    ~ProbeCell() override;

    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_content; }
    void updateAccessory() override { calls.push_back("updateAccessory"); }
    void updateAccessoryColor() override { calls.push_back("updateAccessoryColor"); }
    void showLoader() override { calls.push_back("showLoader"); }
    void hideLoader() override { calls.push_back("hideLoader"); }
    void reload() override { calls.push_back("reload"); }
    void updateSemanticContent() override { calls.push_back("updateSemanticContent"); }
    void enable() override { calls.push_back("enable"); }
    void disable() override { calls.push_back("disable"); }
    void highLight(bool on) override { calls.push_back(on ? "highLight(true)" : "highLight(false)"); }
    void updateKeyboardAccessory() override { calls.push_back("updateKeyboardAccessory"); }
    using plexora::DefaultProtocol::reload;

    std::shared_ptr<UIKit::UIView> m_content;
    std::shared_ptr<UIKit::UIView> value;  // a fixed-height value in the input region
    std::vector<std::string> calls;
    int focusedEnabled = 0;

protected:
    void focusEnabled() override { ++focusedEnabled; }
};

class CentredProbeCell : public ProbeCell {
public:
    explicit CentredProbeCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::default_,
                              const std::string& reuseIdentifier = "centred");
};

class ProbeViewModel : public plexora::ClonableViewModel<ProbeViewModel> {
public:
    explicit ProbeViewModel(plexora::FieldBaseViewModel base) : ClonableViewModel(std::move(base)) {}
    double estimatedHeight(plexora::FormViewMode) const override { return 44; }
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary&, const std::string&,
                                           const std::string&) const override {
        return std::nullopt;
    }
};

class ProbeTextViewModel : public plexora::ClonableViewModel<ProbeTextViewModel>,
                           public plexora::StoredAccessoryContents {
public:
    explicit ProbeTextViewModel(plexora::FieldBaseViewModel base) : ClonableViewModel(std::move(base)) {}
    double estimatedHeight(plexora::FormViewMode) const override { return 44; }
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary&, const std::string&,
                                           const std::string&) const override {
        return std::nullopt;
    }

protected:
    bool keepsCardScannerContent(const plexora::KeyboardAccessoryContent&) const override { return true; }
};

class RecordingCellDelegate : public plexora::FormCellDelegate {
public:
    plexora::FormViewMode viewMode() const override { return mode; }
    std::optional<RIRavaRodidirov::ThemeInfo> theme() const override { return std::nullopt; }
    View sourceView() const override { return source; }
    plexora::MaskType maskType(FieldRef) const override { return mask; }
    std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const override { return nullptr; }
    plexora::DisableMode disableMode() const override { return disable; }
    bool shouldShowAccessoryView(FieldRef) const override { return !contents.empty(); }
    std::vector<plexora::KeyboardAccessoryContent> accessoryContents(FieldRef) const override {
        return contents;
    }
    using plexora::FormCellDelegate::showDisabledFieldAlert;
    void showDisabledFieldAlert(FieldRef viewModel) override { alerts.push_back(viewModel->linkName()); }
    void hideDisabledBanner(FieldRef except) override { hiddenExcept.push_back(except->linkName()); }

    plexora::FormViewMode mode = plexora::FormViewMode::regular;
    plexora::MaskType mask = plexora::MaskType::notNeeded;
    plexora::DisableMode disable = plexora::DisableMode::default_;
    View source;
    std::vector<plexora::KeyboardAccessoryContent> contents;
    std::vector<std::string> alerts;
    std::vector<std::string> hiddenExcept;
};

plexora::FieldBaseViewModel field(std::string linkName, std::string displayName = "Name");

}  // namespace formuitest
