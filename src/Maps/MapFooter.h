#pragma once
// The bar under the map. In search mode it is a button in the tint colour
// that offers to fetch the area now shown; in record mode a neutral strip
// with the result text. While a fetch runs its title is empty and a spinner
// turns in its middle; while the device's position is awaited it says so.
// It takes no tap while it waits or fetches.

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

#include <memory>

namespace plexora {

class MapFooter final : public UIKit::UIButton {
public:
    enum class MapFooterType : unsigned char { FetchRecord, ShowRecord };

    MapFooter();
    ~MapFooter() override;

    MapFooterType footerMode() const { return m_footerMode; }
    void setFooterMode(MapFooterType mode) { m_footerMode = mode; }
    bool isFetching() const { return m_isFetching; }
    // The screen whose theme colours the search-mode title.
    void setThemeDelegate(std::weak_ptr<UIKit::UIViewController> screen) {
        m_themeDelegate = std::move(screen);
    }
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& loader();

    void configure();
    // Ignored while a fetch runs.
    void footerTextAsSearch(const std::string& text);
    void showLoader();
    // Until the device's position comes: the text, in the tint colour.
    void showWaiting(const std::string& text);
    void hideLoader(const std::string& text, bool changeBG);
    void tintColorDidChange() override;
    std::vector<std::string> debugAttributes() const override;

private:
    std::optional<UIKit::UIColor> searchTitleColour() const;

    MapFooterType m_footerMode = MapFooterType::FetchRecord;
    bool m_isFetching = false;
    std::weak_ptr<UIKit::UIViewController> m_themeDelegate;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_loader;
};

}  // namespace plexora
