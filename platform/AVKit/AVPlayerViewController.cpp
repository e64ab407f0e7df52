/*
 * Builds the label and two buttons once, when the view loads, then only rewrites their text and
 * enabled state. The controls are read from the player at load, when a player is set and after a
 * tap on the play button; each of these goes through refreshControls.
 */
#include "AVKit/AVPlayerViewController.h"

#include "Base/WeakCallback.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"

#include <algorithm>

namespace AVKit {

using namespace UIKit;

AVPlayerViewController::AVPlayerViewController() = default;
AVPlayerViewController::~AVPlayerViewController() = default;

std::string AVPlayerViewController::className() const {
    return "AVPlayerViewController";
}

void AVPlayerViewController::setPlayer(std::shared_ptr<AVPlayer> player) {
    m_player = std::move(player);
    // Before the view loads the controls are still null. A player set that early is picked up by
    // the refresh at the end of viewDidLoad.
    if (isViewLoaded()) refreshControls();
}

void AVPlayerViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::black());
    m_fileLabel = std::make_shared<UILabel>();
    m_fileLabel->setTextColor(UIColor::white());
    m_fileLabel->setTextAlignment(NSTextAlignment::center);
    m_fileLabel->setAccessibilityIdentifier("Player File");
    view()->addSubview(m_fileLabel);
    // The screen owns the buttons, so a strong capture in their handlers would let a button keep
    // its own screen alive.
    std::weak_ptr<AVPlayerViewController> weak = weakAs<AVPlayerViewController>();
    m_playButton = UIButton::button(UIButtonType::system);
    m_playButton->addHandler(Base::weakCallback(weak,
                                                [](AVPlayerViewController& screen) {
                                                    if (!screen.m_player) return;
                                                    if (screen.m_player->rate() > 0)
                                                        screen.m_player->pause();
                                                    else
                                                        screen.m_player->play();
                                                    // play() and pause() only set the rate, so the title
                                                    // has to be read again here or it would keep the old
                                                    // word.
                                                    screen.refreshControls();
                                                }),
                             UIControlEvents::touchUpInside);
    view()->addSubview(m_playButton);
    m_doneButton = UIButton::button(UIButtonType::system);
    m_doneButton->setTitle("Done");
    m_doneButton->addHandler(
        Base::weakCallback(weak, [](AVPlayerViewController& screen) { screen.dismiss(true); }),
        UIControlEvents::touchUpInside);
    view()->addSubview(m_doneButton);
    // Must follow the creation of the label and play button, which refreshControls uses without a
    // null check.
    refreshControls();
}

void AVPlayerViewController::refreshControls() {
    m_fileLabel->setText(m_player ? m_player->url().lastPathComponent() : std::string());
    m_playButton->setTitle(m_player && m_player->rate() > 0 ? "Pause" : "Play");
    m_playButton->setEnabled(m_player != nullptr);
}

void AVPlayerViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const auto safe = view()->safeAreaInsets();
    // Leaves 16 points on each side; a view 20 points wide would give -12 without the clamp.
    const CGFloat width = std::max<CGFloat>(0, bounds.size.width - 32);
    m_doneButton->setFrame({8, safe.top, 64, 44});
    m_fileLabel->setFrame({16, bounds.size.height / 2 - 12, width, 24});
    // The bottom edge sits 16 points above the safe area (60 - 44): with height 800 and a bottom
    // inset of 34, the button spans 706 to 750.
    m_playButton->setFrame({bounds.size.width / 2 - 40, bounds.size.height - safe.bottom - 60, 80, 44});
}

}  // namespace AVKit
