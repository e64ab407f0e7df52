#pragma once
// What bar button items and tab bar items share: title, image, enabled
// state, tag, insets and per-state title attributes.

#include "UIKit/Geometry.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIControl.h"

#include <map>
#include <memory>
#include <string>

namespace UIKit {

class UIImage;

class UIBarItem : public std::enable_shared_from_this<UIBarItem> {
public:
    UIBarItem();
    virtual ~UIBarItem();
    UIBarItem(const UIBarItem&) = delete;
    UIBarItem& operator=(const UIBarItem&) = delete;

    const std::string& title() const { return m_title; }
    virtual void setTitle(std::string title) { m_title = std::move(title); }
    const std::shared_ptr<UIImage>& image() const { return m_image; }
    virtual void setImage(std::shared_ptr<UIImage> image) { m_image = std::move(image); }
    const std::shared_ptr<UIImage>& landscapeImagePhone() const { return m_landscapeImage; }
    void setLandscapeImagePhone(std::shared_ptr<UIImage> image) { m_landscapeImage = std::move(image); }
    UIEdgeInsets imageInsets() const { return m_imageInsets; }
    void setImageInsets(UIEdgeInsets insets) { m_imageInsets = insets; }
    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    long tag() const { return m_tag; }
    void setTag(long tag) { m_tag = tag; }
    const std::string& accessibilityIdentifier() const { return m_accessibilityIdentifier; }
    void setAccessibilityIdentifier(std::string id) { m_accessibilityIdentifier = std::move(id); }
    const std::string& accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(std::string label) { m_accessibilityLabel = std::move(label); }

    // The normal state's attributes stand in for a state without its own.
    Attributes titleTextAttributes(UIControlState state) const;
    void setTitleTextAttributes(Attributes attributes, UIControlState state);

private:
    std::string m_title;
    std::shared_ptr<UIImage> m_image;
    std::shared_ptr<UIImage> m_landscapeImage;
    UIEdgeInsets m_imageInsets;
    bool m_enabled = true;
    long m_tag = 0;
    std::string m_accessibilityIdentifier;
    std::string m_accessibilityLabel;
    std::map<UIControlState, Attributes> m_titleAttributes;
};

}  // namespace UIKit
