// Audio and video files as the media inputs read them: lengths of a
// one-second M4A and MP4 (from a file and from bytes), the first picture
// of a turned video shown upright, a copy into MPEG-4, and files that are
// not media (or are cut short) giving nothing rather than a crash.

#include "MediaClips.h"

#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/SubFormRecordProperties.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include "AVFoundation/AVAsset.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace audiovideofiles {

using mediaclips::Clip;

class AudioVideoFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) / ("plexora-av-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string made(const std::string& name, const Clip& clip) {
        const auto path = (folder / name).string();
        const auto failure = mediaclips::writeClip(path, clip);
        EXPECT_FALSE(failure) << *failure;
        return path;
    }
    static AVFoundation::Bytes bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path folder;
};

TEST_F(AudioVideoFileTest, LengthsOfAOneSecondRecordingAndVideo) {
    const auto m4a = made("note.m4a", {.width = 0, .container = "ipod"});
    const auto mp4 = made("walk.mp4", {});
    for (const auto& path : {m4a, mp4}) {
        SCOPED_TRACE(path);
        const auto fromFile = AVFoundation::duration(path);
        const auto fromBytes = AVFoundation::duration(bytesOf(path));
        ASSERT_TRUE(fromFile && fromBytes);
        EXPECT_NEAR(*fromFile, 1.0, 0.15);
        EXPECT_NEAR(*fromBytes, *fromFile, 1e-6);
    }
    // What the form shows for a stored recording: its length as minutes and seconds.
    RIRavaRodidirov::MediaFieldValue audio;
    audio.fileData = bytesOf(m4a);
    audio.sourcePath = "/uploads/3/note.m4a";
    const auto info = plexora::MediaMetaData::mediaMetaData(RIRavaRodidirov::FieldValue(audio),
                                                            RIRavaRodidirov::FieldType::audio);
    ASSERT_TRUE(info.recordLimit);
    EXPECT_EQ(info.recordLimit->minutes, 0);
    EXPECT_LE(info.recordLimit->seconds, 1);
}

TEST_F(AudioVideoFileTest, ATurnedVideosFirstPictureIsShownUprightAndTravelsAsAJpegPreview) {
    // 64 by 48 pictures whose left quarter is dark, to be turned a quarter
    // clockwise when shown: 48 by 64 with the dark part at the top.
    const auto path = made("portrait.mp4", {.rotation = 90});
    const auto picture = AVFoundation::thumbnail(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), (UIKit::CGSize{48, 64}));
    const auto& pixels = picture->bitmap();
    EXPECT_LT(pixels.pixel(24, 4).redComponent(), 0.25) << "the dark quarter";
    EXPECT_GT(pixels.pixel(24, 40).redComponent(), 0.4);

    // A stored video gets that picture as its preview and its length.
    RIRavaRodidirov::MediaFieldValue video;
    video.fileData = bytesOf(path);
    video.sourcePath = "/uploads/4/portrait.mp4";
    const auto info = plexora::MediaMetaData::mediaMetaData(RIRavaRodidirov::FieldValue(video),
                                                            RIRavaRodidirov::FieldType::video);
    ASSERT_TRUE(info.mediaMetaData && info.mediaMetaData->previewData);
    EXPECT_EQ((*info.mediaMetaData->previewData)[0], 0xFF);
    EXPECT_EQ((*info.mediaMetaData->previewData)[1], 0xD8);
    ASSERT_TRUE(info.recordLimit);

    // A recording has no picture.
    EXPECT_FALSE(AVFoundation::thumbnail(made("sound.m4a", {.width = 0, .container = "ipod"})));
}

TEST_F(AudioVideoFileTest, AVideoIsCopiedIntoMpeg4WithItsLengthAndTurn) {
    const auto source = made("clip.final.mov", {.rotation = 270, .container = "mov"});
    const auto copy = (folder / "export.mp4").string();
    ASSERT_TRUE(AVFoundation::exportMPEG4(source, copy));
    ASSERT_TRUE(AVFoundation::duration(copy));
    EXPECT_NEAR(*AVFoundation::duration(copy), *AVFoundation::duration(source), 0.05);
    const auto picture = AVFoundation::thumbnail(copy);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), (UIKit::CGSize{48, 64}));
}

TEST_F(AudioVideoFileTest, WhatIsNotMediaOrIsCutShortGivesNothing) {
    const auto mp4 = bytesOf(made("whole.mp4", {}));
    const auto text = (folder / "notes.txt").string();
    std::ofstream(text) << "not a video at all";
    struct Case {
        const char* what;
        AVFoundation::Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"the first 200 bytes of a video", AVFoundation::Bytes(mp4.begin(), mp4.begin() + 200)},
    };
    for (const auto& c : cases) EXPECT_FALSE(AVFoundation::duration(c.bytes)) << c.what;
    EXPECT_FALSE(AVFoundation::duration(text));
    EXPECT_FALSE(AVFoundation::thumbnail(text));
    EXPECT_FALSE(AVFoundation::exportMPEG4(text, (folder / "never.mp4").string()));
    EXPECT_FALSE(AVFoundation::duration((folder / "missing.mp4").string()));
}

}  // namespace audiovideofiles
