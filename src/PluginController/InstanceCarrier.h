#pragma once
// The per-screen state every view controller carries: application, theme,
// localisation table, environment, language layout, how it was opened, the
// left bar button handed to it and the views the mixins make for it.
// Reached through holder() (InstanceCarrierProtocol.h); a plain store, the
// look-ups that fill it live in the theme and language-layout mixins.

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Language.h"
#include "RIRavaRodidirov/ThemeInfo.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>

namespace plexora {

class ActionLoadingView;
class CustomBarButtonItem;
class SyncingBar;
class SyncView;

class InstanceCarrier {
public:
    enum class WindowType { popupWindow, newWindow, default_ };

    InstanceCarrier();
    virtual ~InstanceCarrier();
    InstanceCarrier(const InstanceCarrier&) = delete;
    InstanceCarrier& operator=(const InstanceCarrier&) = delete;

    const std::shared_ptr<UIKit::UIBarButtonItem>& reservedLeftBarButtonItem() const { return m_reservedLeftBarButtonItem; }
    void setReservedLeftBarButtonItem(std::shared_ptr<UIKit::UIBarButtonItem> item);
    const std::shared_ptr<CustomBarButtonItem>& reservedCustomBarButtonItem() const { return m_reservedCustomBarButtonItem; }
    void setReservedCustomBarButtonItem(std::shared_ptr<CustomBarButtonItem> item);

    WindowType windowType() const { return m_windowType; }
    void setWindowType(WindowType type) { m_windowType = type; }

    const std::optional<RIRavaRodidirov::ThemeInfo>& theme() const { return m_theme; }
    void setTheme(std::optional<RIRavaRodidirov::ThemeInfo> theme) { m_theme = std::move(theme); }
    const std::optional<RIRavaRodidirov::ThemeInfo>& previousTheme() const { return m_previousTheme; }
    void setPreviousTheme(std::optional<RIRavaRodidirov::ThemeInfo> theme) { m_previousTheme = std::move(theme); }

    const std::optional<RIRavaRodidirov::Application>& parentApplication() const { return m_parentApplication; }
    void setParentApplication(std::optional<RIRavaRodidirov::Application> application);
    // Key to text of the application's language; null when none is known.
    const LanguageDictionary& parentLocalizableDictionary() const { return m_parentLocalizableDictionary; }
    void setParentLocalizableDictionary(LanguageDictionary dictionary);

    const std::optional<RIRavaRodidirov::Language::Layout>& languageLayout() const { return m_languageLayout; }
    void setLanguageLayout(std::optional<RIRavaRodidirov::Language::Layout> layout) { m_languageLayout = layout; }

    bool isOfflineThemeMode() const { return m_isOfflineThemeMode; }
    void setIsOfflineThemeMode(bool on) { m_isOfflineThemeMode = on; }

    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo() const { return m_environmentInfo; }
    void setEnvironmentInfo(RIRavaRodidirov::OptionalEnvironmentInfo info) { m_environmentInfo = std::move(info); }

    // The three views below are made on first read and kept for the screen's
    // life. Templates only so that this header needs no view headers: the
    // caller of each getter includes the view's own header.
    template <typename View = SyncingBar>
    const std::shared_ptr<View>& syncingBar() {
        if (!m_syncingBar) m_syncingBar = madeWithoutAutoresizing<View>();
        return m_syncingBar;
    }
    template <typename View = SyncView>
    const std::shared_ptr<View>& syncView() {
        if (!m_syncView) m_syncView = madeWithoutAutoresizing<View>();
        return m_syncView;
    }
    bool hasSyncingBar() const { return m_syncingBar != nullptr; }
    bool hasSyncView() const { return m_syncView != nullptr; }

    const std::shared_ptr<ActionLoadingView>& actionLoadingView() const { return m_actionLoadingView; }
    void setActionLoadingView(std::shared_ptr<ActionLoadingView> view);

private:
    template <typename View>
    static std::shared_ptr<View> madeWithoutAutoresizing() {
        auto view = std::make_shared<View>();
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        return view;
    }

    std::shared_ptr<UIKit::UIBarButtonItem> m_reservedLeftBarButtonItem;
    std::shared_ptr<CustomBarButtonItem> m_reservedCustomBarButtonItem;
    WindowType m_windowType = WindowType::default_;
    std::optional<RIRavaRodidirov::ThemeInfo> m_theme;
    std::optional<RIRavaRodidirov::ThemeInfo> m_previousTheme;
    std::optional<RIRavaRodidirov::Application> m_parentApplication;
    LanguageDictionary m_parentLocalizableDictionary;
    std::optional<RIRavaRodidirov::Language::Layout> m_languageLayout;
    bool m_isOfflineThemeMode = false;
    RIRavaRodidirov::OptionalEnvironmentInfo m_environmentInfo;
    std::shared_ptr<SyncingBar> m_syncingBar;
    std::shared_ptr<SyncView> m_syncView;
    std::shared_ptr<ActionLoadingView> m_actionLoadingView;
};

}  // namespace plexora
