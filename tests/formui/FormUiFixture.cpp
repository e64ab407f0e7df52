#include "BuildPaths.h"
#include "FormUiFixture.h"

#include "Foundation/Bundle.h"
#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/TimeZone.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

void FormUiFixture::SetUp() {
    RuntimeFixture::SetUp();
    m_settings.emplace();
    Foundation::UserDefaults::resetAll();
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    Foundation::TimeZone::setCurrent(Foundation::TimeZone::utc());
}

void FormUiFixture::TearDown() {
    driver.reset();
    window.reset();
    UIKit::UIApplication::shared().resetForTesting();
    Foundation::UserDefaults::resetAll();
    Foundation::TimeZone::setCurrent(std::nullopt);
    m_settings.reset();
    RuntimeFixture::TearDown();
}

void FormUiFixture::show(std::shared_ptr<UIKit::UIViewController> root) {
    window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, {390, 844}));
    window->makeKeyAndVisible();
    window->setRootViewController(std::move(root));
    driver = std::make_unique<UIKit::TestDriver>(window);
    driver->pump();
}

void FormUiFixture::showViews(const std::vector<std::shared_ptr<UIKit::UIView>>& views) {
    auto root = UIKit::UIViewController::make();
    auto stack = UIKit::UIView::make<UIKit::UIStackView>(views);
    stack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->view()->addSubview(stack);
    UIKit::NSLayoutConstraint::activate({
        stack->leadingAnchor().constraintEqualTo(root->view()->leadingAnchor()),
        stack->trailingAnchor().constraintEqualTo(root->view()->trailingAnchor()),
        stack->bottomAnchor().constraintEqualTo(root->view()->bottomAnchor()),
    });
    for (const auto& view : views) {
        if (view->frame().size.height > 0)
            view->heightAnchor().constraintEqualToConstant(view->frame().size.height)->setActive(true);
    }
    show(root);
}

Foundation::Date FormUiFixture::utc(int year, int month, int day, int hour, int minute, int second) {
    Foundation::Calendar calendar;
    calendar.setTimeZone(Foundation::TimeZone::utc());
    Foundation::DateComponents parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    return *calendar.date(parts);
}

void FormUiFixture::setNow(int year, int month, int day, int hour, int minute, int second) {
    clock().setNow(utc(year, month, day, hour, minute, second).timeIntervalSince1970);
}

plexora::FormatDetails fieldFormat(bool is24Hour, bool seconds, std::string dateFormat) {
    plexora::FormatDetails out;
    out.dateFormat = std::move(dateFormat);
    out.timeZoneString.clear();
    out.is24HourFormat = is24Hour;
    out.showSeconds = seconds;
    return out;
}

void RecordingPickerDelegate::pickerDonePressed(const std::string& value,
                                                const plexora::PickerUserInfo& userInfo) {
    done.push_back(value);
    userInfos.push_back(userInfo);
}

void RecordingPickerDelegate::pickerClearPressed(const plexora::PickerUserInfo& userInfo) {
    ++clears;
    userInfos.push_back(userInfo);
}

void RecordingPickerDelegate::pickerValueChanged(Foundation::Date date, const std::string& value,
                                                 const plexora::PickerUserInfo&) {
    changes.push_back({date, value});
}

bool RecordingPickerDelegate::pickerRequiresClearOption(const plexora::PickerUserInfo&) {
    return allowsClear;
}
