#include "Report/ReportEnums.h"
#include "Report/ReportUI.h"

#include "Utilities/Translator.h"

#include "UIKit/UITraitCollection.h"

#include <gtest/gtest.h>

namespace {

using plexora::ReportFooterOperation;
using FooterKind = ReportFooterOperation::Kind;

std::optional<std::string> t(const char* key) {
    return plexora::KQLocalizedString(key);
}

ReportFooterOperation operation(FooterKind kind, std::size_t items = 0) {
    ReportFooterOperation op;
    op.kind = kind;
    op.itemCount = items;
    return op;
}

TEST(ReportFooterOperation, TextsByKind) {
    auto columns = operation(FooterKind::showHideColumns);
    EXPECT_EQ(columns.destructiveButtonTitle(), std::nullopt);
    EXPECT_EQ(columns.defaultButtonTitle(), std::nullopt);
    EXPECT_EQ(columns.performingOperationString(), t("ui.label.loading"));
    EXPECT_EQ(columns.clearingOperationString(), t("ui.label.loading"));
    EXPECT_EQ(operation(FooterKind::querySummary).clearingOperationString(), t("report.label.clearall"));
    EXPECT_EQ(operation(FooterKind::sortBy).defaultButtonTitle(), t("reportlisting.sort.modify"));
    EXPECT_EQ(operation(FooterKind::search).destructiveButtonTitle(), t("reportlisting.customsearch.clear"));
}

TEST(ReportFooterOperation, ClearMessageFollowsTheItemCount) {
    struct Case {
        FooterKind kind;
        std::size_t items;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {FooterKind::filter, 1, t("customsave.clearallfilter.message")},
        {FooterKind::filter, 2, t("customsave.clearallfilter.message.plural")},
        {FooterKind::groupBy, 0, t("customsave.clearallgroup.message")},
        {FooterKind::sortBy, 3, t("customsave.clearallsort.message.plural")},
        {FooterKind::search, 1, t("customsave.clearallsearch.message")},
        {FooterKind::search, 5, t("customsave.clearallsearch.message")},
        {FooterKind::showHideColumns, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(operation(c.kind, c.items).clearMessage(), c.message);
    }
}

TEST(ReportEnums, SelectionOptionsAndErrors) {
    EXPECT_EQ(plexora::allReportSelectionMenuOptions(),
              (std::vector<plexora::ReportSelectionMenuOption>{plexora::ReportSelectionMenuOption::allRecords,
                                                               plexora::ReportSelectionMenuOption::selectedRecords}));
    auto error = plexora::ReportUIError::make(plexora::ReportUIError::Code::invalidState);
    EXPECT_EQ(plexora::ReportUIError::codeOf(error), plexora::ReportUIError::Code::invalidState);
    EXPECT_EQ(plexora::ReportUIError::codeOf(Base::makeError<Base::GenericError>("x")), std::nullopt);
}

TEST(ReportColors, FallbacksAndFixedColours) {
    namespace C = plexora::ReportColor;
    EXPECT_EQ(C::QuickView::FloatingFooter::fillLabel(), UIKit::UIColor::white());
    ASSERT_TRUE(C::QuickView::Footer::border().has_value());
    ASSERT_TRUE(C::FileView::imageBg().has_value());
    EXPECT_EQ(plexora::SearchUI::HistoryButton::cornerRadius, 30.0);
    EXPECT_EQ(plexora::SelectAllUI::maxLimit, 1000);
    UIKit::UITraitCollection dark;
    dark.userInterfaceStyle = UIKit::UIUserInterfaceStyle::dark;
    UIKit::UITraitCollection light;
    auto shadow = plexora::SearchUI::HistoryButton::shadowColor();
    EXPECT_EQ(shadow.resolvedColor(dark).alphaComponent(), 0.0);
    EXPECT_NEAR(shadow.resolvedColor(light).redComponent(), 0.76, 1e-9);
}

}  // namespace

#include "Report/CustomSummary.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UILabel.h"

namespace {

TEST(CustomSummaryPageLabel, FontFollowsTheContentSizeCategory) {
    UIKit::ScopedPlatformSettings settings;
    const std::vector<std::pair<UIKit::UIContentSizeCategory, double>> cases{
        {UIKit::UIContentSizeCategory::extraSmall, 13},
        {UIKit::UIContentSizeCategory::large, 16},
        {UIKit::UIContentSizeCategory::extraExtraLarge, 20},
    };
    for (const auto& [category, size] : cases) {
        UIKit::PlatformSettings::setContentSizeCategory(category);
        auto label = plexora::CustomSummary::ViewFactory::pageLabel();
        EXPECT_EQ(label->font().pointSize(), size);
        EXPECT_EQ(label->frame().size.height, 44);
        EXPECT_EQ(label->textAlignment(), UIKit::NSTextAlignment::center);
    }
}

}  // namespace
