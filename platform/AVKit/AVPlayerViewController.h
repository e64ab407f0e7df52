#pragma once
// The audio and video player screen with its own controls. Headless, no
// media is decoded: the player keeps its file and whether it plays, and the
// screen's play button is the control a person taps.

#include "Foundation/URL.h"
#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <string>

namespace AVKit {

class AVPlayer {
public:
    explicit AVPlayer(Foundation::URL url) : m_url(std::move(url)) {}
    const Foundation::URL& url() const { return m_url; }
    // 0 while paused, 1 while playing.
    double rate() const { return m_rate; }
    void play() { m_rate = 1; }
    void pause() { m_rate = 0; }

private:
    Foundation::URL m_url;
    double m_rate = 0;
};

class AVPlayerViewController : public UIKit::UIViewController {
public:
    AVPlayerViewController();
    ~AVPlayerViewController() override;

    const std::shared_ptr<AVPlayer>& player() const { return m_player; }
    void setPlayer(std::shared_ptr<AVPlayer> player);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    std::string className() const override;

private:
    void refreshControls();

    std::shared_ptr<AVPlayer> m_player;
    std::shared_ptr<UIKit::UILabel> m_fileLabel;
    std::shared_ptr<UIKit::UIButton> m_playButton;
    std::shared_ptr<UIKit::UIButton> m_doneButton;
};

}  // namespace AVKit
