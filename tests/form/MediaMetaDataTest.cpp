/*
 * Builds media field values by hand and checks what the metadata, the view models and the
 * file-name helpers make of them. A stored value goes through MediaMetaData::mediaMetaData, which
 * yields a name, extension and kind plus, for recordings, a length; dataState then judges that
 * kind against the type of the field. The video test depends on two settings that outlive a call,
 * the caches directory and the installed MediaProbe, so it puts both back before it ends. The
 * coding test takes the same metadata through JSON and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include <unistd.h>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/SubFormRecordProperties.h"

using namespace RIRavaRodidirov;
using namespace plexora;
using MediaType = MediaMetaData::MediaType;

// The ending counts only with its dot and without regard to case: "Photo.JPG" is an image, but the
// bare text "pdf" is unknown. Missing text is unknown too.
TEST(MediaFileNames, KindsComeFromTheEndOfTheText) {
    const std::pair<std::optional<std::string>, MediaType> cases[] = {
        {"Photo.JPG", MediaType::image}, {"clip.MOV", MediaType::video},  {"song.wmv", MediaType::audio},
        {"/files/report.pdf", MediaType::pdf}, {"notes.txt", MediaType::unknown}, {"pdf", MediaType::unknown},
        {std::nullopt, MediaType::unknown}, {"https://x.y/sheet.CSV", MediaType::xls}, {"deck.key", MediaType::ppt},
    };
    for (const auto& [text, type] : cases) EXPECT_EQ(mediaType(text), type) << text.value_or("(none)");
}

TEST(MediaFileNames, ParserSplitsNameAndExtension) {
    struct Case {
        std::optional<std::string> path;
        std::optional<std::string> extension, name, withExtension;
    };
    // The extension is what follows the last dot, in the case it was written in. The name usually
    // loses just that, so "a.b.pdf" gives "a.b", but a doubled extension goes entirely:
    // "x.pdf.pdf" gives "x" while the full name keeps both.
    const Case cases[] = {
        {"dir/a.b.pdf", "pdf", "a.b", "a.b.pdf"},
        {"dir/README", std::nullopt, "README", "README"},
        {"x.pdf.pdf", "pdf", "x", "x.pdf.pdf"},
        {"/uploads/123/clip.MOV", "MOV", "clip", "clip.MOV"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.value_or("(none)"));
        EXPECT_EQ(FileStringParser::fileExtension(c.path), c.extension);
        EXPECT_EQ(FileStringParser::fileName(c.path), c.name);
        EXPECT_EQ(FileStringParser::fileNameWithExtension(c.path), c.withExtension);
    }
    // An empty extension adds no dot, so the joined name is "a" and not "a.".
    EXPECT_EQ(MediaMetaData("a", "", std::nullopt, std::nullopt, MediaType::unknown).fileNameWithExtension, "a");
}

TEST(MediaFileNames, SizesReadInTheLargestUnitAtMost1024) {
    // A count moves to the next unit only when it is above 1024. So 1024 stays in bytes, 1025
    // becomes 1025 / 1024 = 1.00 KB, and 2047 / 1024 = 1.999 is rounded up to 2.00 KB. 1048576 is
    // exactly 1024 KB and therefore not yet 1.00 MB.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0.00 bytes"},       {1024, "1024.00 bytes"}, {1025, "1.00 KB"},     {2047, "2.00 KB"},
        {1048576, "1024.00 KB"}, {1572864, "1.50 MB"},    {52428800, "50.00 MB"}};
    for (auto [count, text] : cases) EXPECT_EQ(sizeString(Bytes(count)), text) << count;
}

TEST(MediaFileNames, IconsGiveEachKindItsOwnPicture) {
    EXPECT_EQ(clipIcon(MediaType::video), "ic_filetype_video");
    EXPECT_EQ(clipIcon(MediaType::audio), "ic_filetype_audio");
    // The two lookups have separate fallbacks: clipIcon has no picture of its own for an image,
    // and icon answers a zip with the sub-form placeholder.
    EXPECT_EQ(clipIcon(MediaType::image), "ic_filetype_unknown");
    EXPECT_EQ(icon(MediaType::video), "ic_image_template");
    EXPECT_EQ(icon(MediaType::zip), "ic_subform_unknown");
}

TEST(MediaStoredValues, MetadataAndStateByFieldKind) {
    MediaFieldValue pdf;
    pdf.fileData = Bytes{1, 2, 3};
    pdf.sourcePath = "/uploads/1/report.pdf";
    auto info = MediaMetaData::mediaMetaData(FieldValue(pdf), FieldType::fileUpload);
    ASSERT_TRUE(info.mediaMetaData);
    EXPECT_EQ(info.mediaMetaData->fileName, "report");
    EXPECT_EQ(info.mediaMetaData->fileType, MediaType::pdf);
    // The state depends on the field that asks as well as on the data: the same PDF is native in a
    // file upload and corrupted in an audio field.
    EXPECT_EQ(info.mediaMetaData->dataState(FieldType::fileUpload), MediaDataState::native);
    EXPECT_EQ(info.mediaMetaData->dataState(FieldType::audio), MediaDataState::corrupted);

    ImageFieldValue noThumbnail;
    // An empty stored name counts as no name, so name and extension are both taken from the source
    // path.
    noThumbnail.fileName = "";
    noThumbnail.sourcePath = "/uploads/123/clip.mov";
    auto image = MediaMetaData::mediaMetaData(FieldValue(noThumbnail), FieldType::image);
    EXPECT_EQ(image.mediaMetaData->fileName, "clip");
    EXPECT_EQ(image.mediaMetaData->fileExtension, "mov");
    EXPECT_EQ(image.mediaMetaData->dataState(FieldType::image), MediaDataState::corrupted);

    // A media value with nothing in it and a value that is not media both give no metadata, rather
    // than metadata with empty names.
    EXPECT_FALSE(MediaMetaData::mediaMetaData(FieldValue(MediaFieldValue{}), FieldType::video).mediaMetaData);
    EXPECT_FALSE(MediaMetaData::mediaMetaData(FieldValue(TextFieldValue{"x"}), FieldType::video).mediaMetaData);
}

// A video is written into the form cache folder while it is probed, and
// removed after; the file keeps to that folder, under a plain name, whatever
// its stored name says.
TEST(MediaStoredValues, VideosAreProbedFromInsideTheFormCacheFolder) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's folder.
    const auto caches = std::filesystem::temp_directory_path() / ("plx-media-" + std::to_string(::getpid()));
    // Leftovers must go first, because the listing near the end expects exactly one entry in this
    // folder.
    std::filesystem::remove_all(caches);
    std::filesystem::create_directories(caches);
    setCachesDirectory(caches.string());
    std::vector<std::string> probed;
    MediaProbe probe;
    // The callback holds a reference to the local list, so it must be uninstalled before this test
    // returns.
    probe.videoDuration = [&](const std::string& path) {
        probed.push_back(path);
        // This can only be checked here: by the time mediaMetaData returns, the file has been
        // removed again.
        EXPECT_TRUE(std::filesystem::exists(path));
        return std::optional<double>(61);
    };
    MediaProbe::install(probe);

    MediaFieldValue video;
    video.fileData = Bytes{1, 2, 3};
    video.sourcePath = "/uploads/9/clip.mov";
    // The probe reports 61 seconds, which is 1 minute and 1 second.
    EXPECT_EQ(MediaMetaData::mediaMetaData(FieldValue(video), FieldType::video).recordLimit,
              (RecordLimit{1, 1}));
    ASSERT_EQ(probed.size(), 1u);
    EXPECT_EQ(probed[0], (caches / "formcaches" / "clip.mov").string());
    EXPECT_FALSE(std::filesystem::exists(probed[0]));

    // Joined to the folder as it stands, ".." would name the caches folder itself. The source path
    // is cleared so that no usable name is left to fall back on.
    video.fileName = "..";
    video.sourcePath.reset();
    (void)MediaMetaData::mediaMetaData(FieldValue(video), FieldType::video);
    // A name that is no file name is made one, inside the folder.
    ASSERT_EQ(probed.size(), 2u);
    EXPECT_EQ(std::filesystem::path(probed[1]).parent_path(), caches / "formcaches");
    // A first character other than a dot rules out "." and ".." as well as hidden files.
    EXPECT_NE(std::filesystem::path(probed[1]).filename().string().front(), '.') << probed[1];
    EXPECT_FALSE(std::filesystem::exists(probed[1]));
    // Listing the parent folder shows that nothing was left one level up, beside the cache folder.
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(caches),
                                                 std::filesystem::directory_iterator()),
              std::vector<std::filesystem::path>{caches / "formcaches"});

    // The empty probe replaces the one that refers to the local list, and the directory setting is
    // cleared before its folder is deleted, so later tests inherit neither.
    MediaProbe::install(MediaProbe{});
    setCachesDirectory("");
    std::filesystem::remove_all(caches);
}

TEST(MediaStoredValues, RecordingLengthsAreWholeSecondsOrNone) {
    // A WAVE file of 2.5 seconds at 8000 bytes per second.
    Bytes wave{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
               1, 0, 1, 0, 0x40, 0x1f, 0, 0, 0x40, 0x1f, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 0x20, 0x4e, 0, 0};
    MediaFieldValue audio;
    audio.fileData = wave;
    // The name ends in .mp3 although the bytes are WAVE, and a length is still found.
    audio.sourcePath = "a/b/memo.mp3";
    auto info = MediaMetaData::mediaMetaData(FieldValue(audio), FieldType::audio);
    // The 2.5 seconds are cut to 2, not rounded to 3.
    EXPECT_EQ(info.recordLimit, (RecordLimit{0, 2}));

    // 125.9 is cut to 125 seconds, which is 2 * 60 + 5.
    EXPECT_EQ(RecordLimit::fromDuration(125.9), (RecordLimit{2, 5}));
    // None of these is a usable length. They have to be refused before any conversion, since
    // turning NaN, infinity or 1e300 into an integer is undefined in C++.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -1.0, 1e300})
        EXPECT_FALSE(RecordLimit::fromDuration(bad)) << bad;

    audio.fileData = Bytes{1, 2, 3};  // not audio the stand-in can read
    // An unreadable recording has no limit at all, which differs from a limit of zero.
    EXPECT_FALSE(MediaMetaData::mediaMetaData(FieldValue(audio), FieldType::audio).recordLimit);
}

TEST(MediaKeyedCoding, RoundTripsWithItsKeysAndRejectsBadKinds) {
    // The bytes 0 and 255 show that data which is not text survives the trip through JSON.
    MediaMetaData meta("scan", "png", Bytes{0, 255, 7}, std::nullopt, MediaType::image);
    std::string json = meta.encoded();
    for (const char* key : {"\"fileName\"", "\"fileExtension\"", "\"data\"", "\"fileNameWithExtension\"", "\"fileType\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    // A missing preview leaves its key out instead of writing null.
    EXPECT_EQ(json.find("previewData"), std::string::npos);
    auto back = MediaMetaData::decode(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, meta);

    // The two failures are told apart: 9 is a number but no known kind, so the data is corrupted,
    // while the second text lacks required keys.
    auto corrupted = MediaMetaData::decode(
        R"({"fileName":"a","fileExtension":"b","fileNameWithExtension":"a.b","fileType":9})");
    ASSERT_FALSE(corrupted);
    EXPECT_EQ(Base::errorAs<DecodingError>(corrupted.error())->kind(), DecodingError::Kind::dataCorrupted);
    auto missing = MediaMetaData::decode(R"({"fileName":"a","fileType":1})");
    ASSERT_FALSE(missing);
    EXPECT_EQ(Base::errorAs<DecodingError>(missing.error())->kind(), DecodingError::Kind::keyNotFound);
    EXPECT_FALSE(MediaMetaData::decode("not json"));

    SubFormRecordProperties::MediaInfo info{meta, RecordLimit{1, 30}};
    std::string infoJson = info.encoded();
    EXPECT_NE(infoJson.find("\"mediaMetaData\""), std::string::npos);
    EXPECT_NE(infoJson.find("\"minutes\":1"), std::string::npos);
    EXPECT_EQ(SubFormRecordProperties::MediaInfo::decode(infoJson).value(), info);
    // Both members are optional, so an empty object reads as the default value and not as an
    // error.
    EXPECT_EQ(SubFormRecordProperties::MediaInfo::decode("{}").value(), SubFormRecordProperties::MediaInfo{});
}

TEST(MediaViewModels, StartingStateInputsAndHeights) {
    FileUploadField pdfField(formtest::named("doc"));
    pdfField.value.fileData = Bytes{1};
    pdfField.value.sourcePath = "x/file.pdf";
    FileUploadViewModel pdf(pdfField);
    EXPECT_EQ(pdf.dataState, MediaDataState::native);
    EXPECT_EQ(pdf.estimatedHeight(FormViewMode::compact), 50);
    EXPECT_EQ(pdf.progress, -1);

    AudioField movAudio(formtest::named("a"));
    movAudio.value.fileData = Bytes{1};
    movAudio.value.sourcePath = "x/clip.mov";
    // Bytes with a video's extension leave the audio field fetching. Only without bytes, and with
    // an empty path, is it empty.
    EXPECT_EQ(AudioViewModel(movAudio).dataState, MediaDataState::fetching);
    movAudio.value.sourcePath = "";
    movAudio.value.fileData.reset();
    EXPECT_EQ(AudioViewModel(movAudio).dataState, MediaDataState::empty);

    ImageField image(formtest::named("img"));
    image.value.fileData = Bytes{1};
    image.value.sourcePath = "x/photo.png";
    ImageViewModel withData(image);
    EXPECT_EQ(withData.dataState, MediaDataState::image);
    ASSERT_TRUE(withData.data);
    // State and kind part ways here: the bytes are enough for the image state, but the kind stays
    // unknown.
    EXPECT_EQ(withData.data->fileType, MediaType::unknown);  // no thumbnail

    image.inputType = 4;
    // With the photo library switched off it is absent from the offered inputs; the comparison
    // also fixes their order.
    image.cameraProperties.allowPhotoLibrary = false;
    EXPECT_EQ(ImageViewModel(image).mediaInputTypes,
              (std::vector<MediaInputType>{MediaInputType::camera, MediaInputType::link, MediaInputType::scribbler}));
    image.inputType = 0;
    ImageViewModel byUrl(image);
    EXPECT_EQ(byUrl.mediaInputTypes, (std::vector<MediaInputType>{MediaInputType::link}));
    // Setting the path also updates the text of the URL field, and clearing it leaves that text
    // empty.
    byUrl.setSourcePath("https://img.example/a.png");
    EXPECT_TRUE(byUrl.isUrl());
    EXPECT_EQ(byUrl.urlField.fieldValue, "https://img.example/a.png");
    byUrl.setSourcePath(std::nullopt);
    EXPECT_EQ(byUrl.urlField.fieldValue, "");
    EXPECT_FALSE(byUrl.isUrl());

    // The view model finds its own value in the row by sub-form, entry and link name "img", and
    // shows only the last part of the path.
    FieldValueDictionary row{{FieldAccessPath::subFormField("sf", "e", "img"), ImageFieldValue{{std::nullopt, std::nullopt, "a/b/c.png"}, std::nullopt}}};
    EXPECT_EQ(byUrl.displayText(row, "e", "sf"), "c.png");
}
