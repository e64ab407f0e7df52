#pragma once
// The rows of an offline record's page: the value's name in the leading 40
// per cent, the value beside it. Texts, links and sub-form rows show in a
// text view, stored pictures in an image view sized to the picture, stored
// files in the report's file view; pictures and files open a full-screen
// preview that the page presents.

#include "Report/ValueViews/AsyncFileView.h"

#include "Foundation/URL.h"
#include "UIKit/Forward.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>


namespace plexora {

// What the value side shows: a local file, a text or an attributed text.
using OfflineValue = std::variant<Foundation::URL, std::string, UIKit::NSAttributedString>;

class OfflineSummaryCellModel {
public:
    virtual ~OfflineSummaryCellModel();
    virtual const std::string& columnName() const = 0;
    virtual const OfflineValue& value() const = 0;
};

// The screen that shows the cells and presents their previews.
class OfflineSummaryCellDelegate {
public:
    virtual ~OfflineSummaryCellDelegate();
    virtual void presentPreview(std::shared_ptr<UIKit::UIViewController> preview) = 0;
};

class ConfigurableOfflineSummaryViewCell {
public:
    virtual ~ConfigurableOfflineSummaryViewCell();
    virtual std::shared_ptr<OfflineSummaryCellDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<OfflineSummaryCellDelegate> delegate) = 0;
    virtual void configure(const OfflineSummaryCellModel& model) = 0;
};

// The two sides and their layout; subclasses give the value view and fill
// it. Each subclass calls installValueView() at the end of its constructor.
class OfflineSummaryBaseCell : public UIKit::UITableViewCell, public ConfigurableOfflineSummaryViewCell {
public:
    OfflineSummaryBaseCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~OfflineSummaryBaseCell() override;

    UIKit::UITextView& titleView() const { return *m_titleView; }
    UIKit::UIView& valueHolderView() const { return *m_valueHolderView; }
    const std::shared_ptr<UIKit::UIView>& valueViewPointer() const { return m_valueView; }
    // The column name and value last configured.
    const std::optional<std::pair<std::string, OfflineValue>>& model() const { return m_model; }

    std::shared_ptr<OfflineSummaryCellDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<OfflineSummaryCellDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }
    void configure(const OfflineSummaryCellModel& model) override;
    void refreshFonts();

protected:
    virtual std::shared_ptr<UIKit::UIView> viewForValueView();
    virtual void configureValueView(const OfflineSummaryCellModel& model);
    virtual void refreshValueViewFont();
    void installValueView();
    // The full-screen preview of the model's file, titled with its name.
    void showPreview();

private:
    void setupConstraints();

    std::shared_ptr<UIKit::UITextView> m_titleView;
    std::shared_ptr<UIKit::UIView> m_valueView;
    std::optional<std::pair<std::string, OfflineValue>> m_model;
    std::shared_ptr<UIKit::UIView> m_valueHolderView;
    std::weak_ptr<OfflineSummaryCellDelegate> m_delegate;
};

class OfflineSummaryTextCell final : public OfflineSummaryBaseCell {
public:
    static constexpr const char* reuseIdentifier = "OfflineSummaryTextCell";
    OfflineSummaryTextCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~OfflineSummaryTextCell() override;

    UIKit::UITextView& valueView() const;
    std::string className() const override { return "OfflineSummaryTextCell"; }

protected:
    std::shared_ptr<UIKit::UIView> viewForValueView() override;
    void configureValueView(const OfflineSummaryCellModel& model) override;
    void refreshValueViewFont() override;
};

class OfflineSummaryImageCell final : public OfflineSummaryBaseCell {
public:
    static constexpr const char* reuseIdentifier = "OfflineSummaryImageCell";
    OfflineSummaryImageCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~OfflineSummaryImageCell() override;

    UIKit::UIImageView& valueView() const;
    void previewGestureRecognized(UIKit::UIGestureRecognizer& recognizer);
    std::string className() const override { return "OfflineSummaryImageCell"; }

protected:
    std::shared_ptr<UIKit::UIView> viewForValueView() override;
    void configureValueView(const OfflineSummaryCellModel& model) override;
};

class OfflineSummaryFileCell final : public OfflineSummaryBaseCell, public AsyncFileViewDelegate {
public:
    static constexpr const char* reuseIdentifier = "OfflineSummaryFileCell";
    OfflineSummaryFileCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~OfflineSummaryFileCell() override;

    AsyncFileView& valueView() const;
    std::string className() const override { return "OfflineSummaryFileCell"; }

    void asyncFileViewDidStartLoad(AsyncFileView&) override {}
    void asyncFileViewDidFinishLoad(AsyncFileView&) override {}
    void asyncFileViewDidFailLoad(AsyncFileView&, const Base::Error&) override {}
    void asyncFileViewShowPreview(AsyncFileView& view, const Foundation::Data& data) override;

protected:
    std::shared_ptr<UIKit::UIView> viewForValueView() override;
    void configureValueView(const OfflineSummaryCellModel& model) override;
};

// The icon of a stored file by its path extension; none for pictures.
std::shared_ptr<UIKit::UIImage> offlineFileIcon(const Foundation::URL& url);

}  // namespace plexora
