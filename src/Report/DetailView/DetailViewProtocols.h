#pragma once
// How the parts of the record detail module talk: what the presenter asks
// of the screen and what the screen (and its pages) ask of the presenter.

#include "Comments/CommentProtocols.h"
#include "Report/ReportAction.h"
#include "Report/ReportLoading/ReportLoadPresenter.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "Base/Error.h"
#include "Foundation/Forward.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class DetailViewDataSource;
class ProgressiveLoadingProtocol;

// The owner of the summary pages gives a record's comments button.
class DetailViewSummaryControllerDelegate {
public:
    virtual ~DetailViewSummaryControllerDelegate();
    virtual std::shared_ptr<UIKit::UIButton> commentFooterButton(
        const RIRavaRodidirov::Reports::Record& record) = 0;
};

class DetailViewViewProtocol : public ReportLoadingView {
public:
    ~DetailViewViewProtocol() override;
    virtual long currentRecordIndex() const = 0;
    virtual void setCurrentRecordIndex(long index) = 0;
    virtual void setCanDisplayPageNumber(bool on) = 0;
    virtual void showRecordSummary(const std::shared_ptr<DetailViewDataSource>& dataSource,
                                   bool resetSelection) = 0;
    virtual void updateCount(std::optional<int> count) = 0;
    // The count failed: said where the total shows, until a count comes.
    virtual void countFailed() { updateCount(std::nullopt); }
    // Pops the screen off its navigation stack, or dismisses it.
    virtual void closeDetail() = 0;
    virtual void showDetailContentLoader() = 0;
    virtual void handleDetailError(const Base::Error& error) = 0;
    virtual void showDetailContentMessage(const std::string& message) = 0;
    virtual void hideDetailContentMessage() = 0;
    virtual void hideDetailErrorMessage() = 0;
    virtual void showDetailActionLoader(const std::optional<std::string>& message) = 0;
    // Takes the action loader down, then runs the completion.
    virtual void hideDetailActionLoader(std::function<void()> completion) = 0;
    // The card that shows an offline download's progress.
    virtual ProgressiveLoadingProtocol& detailProgressiveLoading() = 0;
};

class DetailViewPresenterProtocol : public virtual ReportLoadPresenterProtocol {
public:
    ~DetailViewPresenterProtocol() override;
    virtual void viewDidLoad() = 0;
    // The actions of a record's footer, before the display limit.
    virtual std::vector<ReportAction> footerActions(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) = 0;
    // A footer button (or the chooser behind its "more") was tapped.
    virtual void didTapFooterAction(const ReportAction& action,
                                    const RIRavaRodidirov::Reports::Record& record,
                                    const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    // A record's comment count: its own until its comments screen reports
    // another, which later loads keep.
    virtual long commentCount(const RIRavaRodidirov::Reports::Record& record) const = 0;
    virtual void setCommentCount(const std::string& recordID, long count) = 0;
    // Opens the record's comments; `countDelegate` hears the new count.
    virtual void commentButtonTapped(const RIRavaRodidirov::Reports::Record& record,
                                     std::weak_ptr<CommentCountsUpdateDelegate> countDelegate) = 0;
    // What a summary page's values open.
    virtual void openLinkedRecord(const std::string& recordID, const RIRavaRodidirov::Column& column) = 0;
    virtual void showSummaryForCrmWithURL(const Foundation::URL& url) = 0;
    virtual void previewFile(const std::string& localPath, const RIRavaRodidirov::Column& column,
                             const std::optional<RIRavaRodidirov::Reports::Record>& record) = 0;
    // A tablet block header's add button: a new record for the block.
    virtual void setupToAddRecord(const RIRavaRodidirov::Reports::Record& record,
                                  std::size_t dataBlockIndex) = 0;
    // A transition of the record's blueprint strip was tapped.
    virtual void didTapTransition(const RIRavaRodidirov::Reports::Transition& transition,
                                  const RIRavaRodidirov::Reports::BlueprintInfo& blueprint,
                                  const RIRavaRodidirov::Reports::Record& record) = 0;
    // Whether the record's comments show (the report allows them).
    virtual bool commentsEnabled() const = 0;
};

}  // namespace plexora
