#pragma once
// The sample host: plays the host application around the library. It roots
// the bundles, keeps its data in a folder of its own, hands its delegate to
// the library's start-up call, runs on a manual clock so a script gives the
// same output every time, lays text out with the fonts it draws it in, and
// drives one window through a TestDriver.

#include "HostScript.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include "Base/Expected.h"
#include "Foundation/Forward.h"
#include "RIRavaRodidirov/Forward.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {
class TestDriver;
}  // namespace UIKit
namespace plexora {
class KQUIServiceDelegate;
}
namespace WebKit {
class ChromiumWebEngine;
}  // namespace WebKit

namespace samplehost {

struct HostOptions {
    // Holds sample-app/, and optionally host/ (the main bundle) and bundle/
    // (the framework bundle).
    std::filesystem::path resources;
    // Where the core library keeps what it writes; a fresh temporary folder
    // (removed afterwards) when not given.
    std::optional<std::filesystem::path> data;
    // Where snapshot steps with a relative file name write; the working
    // folder when not given.
    std::optional<std::filesystem::path> snapshots;
    // Where the script lives: files a script names relatively are read from here.
    std::optional<std::filesystem::path> scriptFolder;
};

class SampleHost {
public:
    explicit SampleHost(HostOptions options);
    ~SampleHost();
    SampleHost(const SampleHost&) = delete;
    SampleHost& operator=(const SampleHost&) = delete;

    // Runs the steps in order, writing each dump to `out`; stops at the first
    // step that cannot be done, with its line.
    Base::Expected<bool, ScriptError> run(const std::vector<Step>& steps, std::ostream& out);

    UIKit::TestDriver* driver() const { return m_driver.get(); }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }

private:
    std::optional<std::string> open(const std::string& application, const std::optional<std::string>& component);
    // The library's application entry, as a host calls it; prints the shell
    // and the component it shows first once the section list has loaded.
    std::optional<std::string> launch(const std::string& application, std::ostream& out);
    // The application's section launcher over its cached list: the splash stays a second, then the layout.
    std::optional<std::string> splash(const std::string& application);
    void show(std::shared_ptr<UIKit::UIViewController> root);
    std::optional<std::string> perform(const Step& step, std::ostream& out);
    // The list a scroll step moves: a presented sheet's before the screen under it.
    UIKit::UIScrollView* scrollTarget();
    std::optional<std::string> scroll(const std::string& where);
    std::optional<std::string> scrollTo(const std::string& text);
    std::optional<std::string> swipe(const std::vector<std::string>& arguments);
    std::optional<std::string> pullToRefresh();
    std::optional<std::string> pinch(double scale);
    std::optional<std::string> sign(const std::string& field);
    std::optional<std::string> tapWeb(const std::string& text);
    std::optional<std::string> tapUnder(UIKit::UIView& quiet, const std::string& text,
                                        const std::string& why);
    std::optional<std::string> hold(const std::string& target, UIKit::CGPoint by);
    std::optional<std::string> dumpRecords(const Step& step, std::ostream& out);
    std::optional<std::string> snapshot(const std::string& file, std::ostream& out);
    double settleWebPages();
    void answerPages();

    HostOptions m_options;
    // Text is measured in the font files it is drawn with, for the host's run.
    std::unique_ptr<UIKit::ScopedTextMeasurer> m_measurer;
    std::filesystem::path m_dataFolder;
    bool m_ownsDataFolder = false;
    std::shared_ptr<Foundation::ManualClock> m_clock;
    std::shared_ptr<plexora::KQUIServiceDelegate> m_delegate;
    std::unique_ptr<UIKit::TestDriver> m_driver;
    std::shared_ptr<WebKit::ChromiumWebEngine> m_browser;
};

// The command line: [--resources DIR] [--data DIR] [--snapshots DIR]
// [SCRIPT | -]. Returns the process's exit code.
int runSampleHost(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace samplehost
