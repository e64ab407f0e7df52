/*
 * Exercises the updates that media fields receive: captures, deletions, progress, downloads,
 * failed downloads and new source paths after an upload. Form fields are read back through their
 * base view models and row fields through the sub-form's records. Download results carry the
 * source path they were started for and take effect only if the field or row still holds that
 * path.
 */
#include <gtest/gtest.h>

#include "DataSourceTestSupport.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"

using namespace dstest;

namespace {

using MediaChanges = DataSourceTest;

// Works for field types whose value has a sourcePath. Without a source the field starts with
// nothing to download.
template <typename T>
std::shared_ptr<T> media(std::string linkName, std::optional<std::string> source = std::nullopt) {
    auto f = std::make_shared<T>(at(std::move(linkName)));
    f->value.sourcePath = std::move(source);
    return f;
}

Path doc(const std::string& entryId) { return Path::subFormField("Rows", entryId, "Doc"); }

// File and row r1 start with server paths, which the download tests must match exactly, while
// Photo and Voice start empty.
Form mediaForm() {
    auto rows = subForm("Rows", {std::make_shared<FileUploadField>(at("Doc"))});
    MediaFieldValue stored;
    stored.sourcePath = "server/r1.pdf";
    rows->appendEntry(SubFormEntry{"r1", {{doc("r1"), stored}}, {}, {}});
    return Form({media<ImageField>("Photo"), media<AudioField>("Voice"), media<FileUploadField>("File", "server/a.pdf"),
                 rows});
}

MediaMetaData file(std::string name, MediaMetaData::MediaType type) {
    return MediaMetaData(std::move(name), "pdf", RIRavaRodidirov::Bytes{1, 2, 3}, std::nullopt, type);
}

}  // namespace

TEST_F(MediaChanges, CapturesAndDeletesSetDataStateAndSourcePath) {
    load(mediaForm());
    MediaMetaData picked = file("scan", MediaMetaData::MediaType::pdf);
    EXPECT_TRUE(dataSource->updateMediaChanges(Path::field("File"), picked, MediaDataState::native, std::nullopt,
                                               std::nullopt, std::nullopt));
    const auto& f = baseAs<FileUploadViewModel>("File");
    EXPECT_EQ(f.data, picked);
    // A capture replaces the server path with the file's own name and extension.
    EXPECT_EQ(f.sourcePath(), picked.fileNameWithExtension);
    EXPECT_EQ(f.dataState, MediaDataState::native);

    // No data together with the empty state is a deletion, which clears both the data and the
    // source path.
    dataSource->updateMediaChanges(Path::field("File"), std::nullopt, MediaDataState::empty, std::nullopt,
                                   std::nullopt, std::nullopt);
    EXPECT_EQ(baseAs<FileUploadViewModel>("File").data, std::nullopt);
    EXPECT_EQ(baseAs<FileUploadViewModel>("File").sourcePath(), std::nullopt);
    EXPECT_EQ(baseAs<FileUploadViewModel>("File").dataState, MediaDataState::empty);
}

TEST_F(MediaChanges, AnUnchangedRecordingIsNotWrittenButAnImageAlwaysIs) {
    load(mediaForm());
    // Progress serves as a marker: a write resets it to -1, so a value still at 0.5 shows that the
    // update was skipped.
    dataSource->updateProgress(0.5f, Path::field("Voice"));
    dataSource->updateProgress(0.5f, Path::field("Photo"));
    struct Case {
        std::optional<RecordLimit> duration;
        float progressAfter;
    };
    // The field holds no duration: none is no change, any length is.
    for (Case k : {Case{std::nullopt, 0.5f}, Case{RecordLimit{1, 30}, -1}}) {
        dataSource->updateMediaChanges(Path::field("Voice"), std::nullopt, MediaDataState::empty, k.duration,
                                       std::nullopt, std::nullopt);
        EXPECT_EQ(baseAs<AudioViewModel>("Voice").progress, k.progressAfter);
    }
    EXPECT_EQ(baseAs<AudioViewModel>("Voice").recordedDuration, (RecordLimit{1, 30}));

    // Nothing differs here either, yet progress drops to -1, because an image is written without
    // that comparison.
    dataSource->updateMediaChanges(Path::field("Photo"), std::nullopt, MediaDataState::empty, std::nullopt,
                                   std::nullopt, std::nullopt);
    EXPECT_EQ(baseAs<ImageViewModel>("Photo").progress, -1);
    EXPECT_FALSE(baseAs<ImageViewModel>("Photo").scribbledData);
}

TEST_F(MediaChanges, DownloadsApplyOnlyToTheFileTheyWereStartedFor) {
    load(mediaForm());
    RIRavaRodidirov::Bytes bytes{9, 9, 9};
    // Takes a copy, not a reference, so the comparison after the refused download is with the
    // earlier state.
    auto before = baseAs<FileUploadViewModel>("File").data;
    EXPECT_FALSE(dataSource->updateMediaDownloadChanges(Path::field("File"), bytes, std::string("server/old.pdf")));
    EXPECT_EQ(baseAs<FileUploadViewModel>("File").data, before);

    EXPECT_TRUE(dataSource->updateMediaDownloadChanges(Path::field("File"), bytes, std::string("server/a.pdf")));
    const auto& f = baseAs<FileUploadViewModel>("File");
    ASSERT_TRUE(f.data);
    EXPECT_EQ(f.data->data, bytes);
    EXPECT_EQ(f.dataState, MediaDataState::native);
    // Unlike a capture, a download keeps the server path.
    EXPECT_EQ(f.sourcePath(), "server/a.pdf");

    // A failure for the current path applies even after a successful download: it drops the bytes
    // and marks the field corrupted.
    EXPECT_TRUE(dataSource->updateMediaDownloadFailedChanges(Path::field("File"), std::string("server/a.pdf")));
    EXPECT_EQ(baseAs<FileUploadViewModel>("File").dataState, MediaDataState::corrupted);
    EXPECT_EQ(baseAs<FileUploadViewModel>("File").data, std::nullopt);
}

TEST_F(MediaChanges, RowDownloadsBecomeTheRowsValueAndInitialValue) {
    load(mediaForm());
    RIRavaRodidirov::Bytes bytes{4, 5};
    // The row holds server/r1.pdf, so bytes for another file are refused before the matching ones
    // are accepted.
    EXPECT_FALSE(dataSource->updateMediaDownloadChanges(doc("r1"), bytes, std::string("server/other.pdf")));
    auto place = dataSource->updateMediaDownloadChanges(doc("r1"), bytes, std::string("server/r1.pdf"));
    EXPECT_EQ(place, dataSource->shownPosition(Path::field("Rows")));
    const auto& row = subFormRows().records[0];
    EXPECT_EQ(std::get<MediaFieldValue>(row.entry.values.at(doc("r1"))).fileData, bytes);
    // The download is stored as the initial value as well, so the two stay equal.
    EXPECT_EQ(row.initialValues.at(doc("r1")), row.entry.values.at(doc("r1")));
    EXPECT_FALSE(dataSource->updateMediaDownloadChanges(doc("r9"), bytes, std::string("server/r1.pdf")));

    // No old path is passed here, so the new one simply replaces what the row holds. A path to the
    // sub-form itself names no row field and gives no view model.
    auto uploaded = dataSource->updateSubFormMediaSourcePathChanges(doc("r1"), "server/new.pdf");
    EXPECT_TRUE(uploaded.viewModel);
    EXPECT_EQ(std::get<MediaFieldValue>(subFormRows().records[0].entry.values.at(doc("r1"))).sourcePath,
              "server/new.pdf");
    EXPECT_FALSE(dataSource->updateSubFormMediaSourcePathChanges(Path::field("Rows"), "x").viewModel);
}
