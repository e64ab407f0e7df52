#pragma once
// Fixture of the form control tests: the framework bundle of the source
// tree, UTC as the current zone (the manual clock starts on
// 2026-01-01T00:00:00Z, a Thursday), and a window to put controls in.

#include "support/RuntimeFixture.h"

#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/Pickers/PickerDelegate.h"
#include "UIKit/Forward.h"
#include "UIKit/PlatformSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {
class TestDriver;
}  // namespace UIKit

class FormUiFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A key window of 390 by 844 points showing `root`, driven by `driver`.
    void show(std::shared_ptr<UIKit::UIViewController> root);
    // The views stacked top to bottom in a plain screen, as a phone shows a
    // picker and its bar.
    void showViews(const std::vector<std::shared_ptr<UIKit::UIView>>& views);
    // Sets the manual clock to a UTC calendar time.
    void setNow(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Foundation::Date utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    std::shared_ptr<UIKit::UIWindow> window;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    std::optional<UIKit::ScopedPlatformSettings> m_settings;
};

// A field's formats: "dd-MMM-yyyy" dates, a 12- or 24-hour clock with or
// without seconds, no time zone of its own.
plexora::FormatDetails fieldFormat(bool is24Hour = false, bool seconds = false,
                                   std::string dateFormat = "dd-MMM-yyyy");

// Records what a picker reports.
class RecordingPickerDelegate : public plexora::PickerDelegate {
public:
    struct Change {
        Foundation::Date date;
        std::string value;
    };
    void pickerDonePressed(const std::string& value, const plexora::PickerUserInfo& userInfo) override;
    void pickerClearPressed(const plexora::PickerUserInfo& userInfo) override;
    void pickerValueChanged(Foundation::Date date, const std::string& value,
                            const plexora::PickerUserInfo& userInfo) override;
    bool pickerRequiresClearOption(const plexora::PickerUserInfo& userInfo) override;

    bool allowsClear = false;
    std::vector<std::string> done;
    int clears = 0;
    std::vector<Change> changes;
    std::vector<plexora::PickerUserInfo> userInfos;
};
