/*
 * Checks which sounds play, when the device vibrates and what the sound clips contain. The fixture
 * loads a scene with one service and four sources that share a five-sample ramp, and tests watch
 * the playing flags, the vibration counter or the mixed samples. The first frame starts track 2,
 * so tests that need silence step once and then stop that source. The clip tests need no scene and
 * look at the samples directly.
 */
#include "game/state/au_ctrl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"
#include "game/state/sound_clips.h"
#include "platform/headless/headless_services.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using skyraid::Au_ctrl;
using skyraid::Game;
using testing::ElementsAre;
using testing::FloatEq;

// Starts music track 2 at its first frame, as the start screen does.
class Music_starter : public engine::Copyable<Music_starter> {
public:
    void on_first_frame() override {
        // The slot is checked first because it is empty while no service is registered.
        if (Au_ctrl::au_Ctrl) Au_ctrl::au_Ctrl->Au_play(2);
    }
};

// A scene whose sound service has four sources, each playing a short ramp at the mixer's own rate.
class SoundService : public testing::Test {
protected:
    void SetUp() override {
        scene_.set_platform(&services_);
        scene_.load();
    }

    void build(engine::Scene& scene) {
        // The starter is created before the service on purpose: its first frame finds the service
        // only if registration happens at creation and not in the service's own first frame.
        scene.create_object("start_screen").add_component<Music_starter>();
        GameObject& speakers = scene.create_object("au_ctrl");
        auto& service = speakers.add_component<Au_ctrl>();
        // The samples rise and are all different, so a mixed value tells which position of the
        // clip it came from.
        const auto ramp = std::make_shared<const engine::AudioClip>(
            engine::AudioClip{"ramp", 44100, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}});
        for (int id = 0; id < 4; ++id) {
            auto& source = scene.create_object("au", &speakers.transform()).add_component<AudioSource>();
            source.clip = ramp;
            // The position in this list is the id that Au_play takes, so the sources must be added
            // in order.
            service.au.emplace_back(&source);
        }
        // Assigned on every build, so after a reload the handle refers to the new service.
        service_ = &service;
    }

    AudioSource& source(int id) const { return *service_->au[static_cast<std::size_t>(id)]; }
    bool any_playing() const {
        return std::any_of(service_->au.begin(), service_->au.end(),
                           [](const auto& s) { return s->is_playing(); });
    }
    // The mixer writes left and right samples in turn, so frame i has its left sample at index 2 *
    // i: three frames fill six floats and give indexes 0, 2 and 4. Mixing also advances the
    // sources, so a second call carries on where the first ended.
    std::vector<float> mix_left(int frames) {
        std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
        scene_.audio().mix(stereo.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) left.push_back(stereo[2 * static_cast<std::size_t>(i)]);
        return left;
    }

    headless::HeadlessServices services_;
    // The build function writes to service_, which is declared after the scene, so it may run only
    // once the fixture is complete; SetUp's load takes care of that.
    engine::Scene scene_{[this](engine::Scene& scene) { build(scene); }};
    engine::Handle<Au_ctrl> service_;
};

// vibrations is the number expected from a single call.
struct GateCase {
    bool music;
    bool vibration;
    bool plays;
    int vibrations;
};

// GoogleTest finds this by its name and argument type and uses it to describe the parameter.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << "sound " << (c.music ? "on" : "off") << ", vibration " << (c.vibration ? "on" : "off");
}

class SoundGates : public SoundService, public testing::WithParamInterface<GateCase> {};

TEST_P(SoundGates, AClickPlaysAndVibratesAsTheSettingsAllow) {
    scene_.step(1.0f / 60);
    source(2).stop();
    const GateCase& c = GetParam();
    Game::music = c.music;
    Game::vibration = c.vibration;
    // The counter only grows, so the test compares differences and not totals.
    const int before = services_.vibrations();
    service_->Au_play(0);
    EXPECT_EQ(source(0).is_playing(), c.plays);
    EXPECT_EQ(services_.vibrations() - before, c.vibrations);
    EXPECT_FALSE(source(1).is_playing() || source(3).is_playing());

    // A direct call obeys the same setting, so the total doubles: from 1 to 2 with vibration on,
    // and 0 stays 0 with it off.
    service_->Vibration();
    EXPECT_EQ(services_.vibrations() - before, 2 * c.vibrations);
}

// All four combinations are listed because the settings are independent: with sound off and
// vibration on, a click is silent but still vibrates.
INSTANTIATE_TEST_SUITE_P(Settings, SoundGates,
                         testing::Values(GateCase{true, true, true, 1}, GateCase{false, true, false, 1},
                                         GateCase{true, false, true, 0}, GateCase{false, false, false, 0}));

TEST_F(SoundService, ASecondClickRestartsTheSoundFromItsBeginning) {
    scene_.step(1.0f / 60);
    source(2).stop();
    service_->Au_play(0);
    // Three of the five samples are used up here. Without a restart the next two would be 0.4 and
    // 0.5 instead of 0.1 and 0.2.
    EXPECT_THAT(mix_left(3), ElementsAre(FloatEq(0.1f), FloatEq(0.2f), FloatEq(0.3f)));
    service_->Au_play(0);
    EXPECT_THAT(mix_left(2), ElementsAre(FloatEq(0.1f), FloatEq(0.2f)));
}

TEST_F(SoundService, IdsOutsideTheSourcesPlayNothing) {
    scene_.step(1.0f / 60);
    source(2).stop();
    Game::vibration = false;
    // With four sources the valid ids are 0 to 3, so -1 and 4 are the nearest ids on either side.
    for (int id : {-1, 4, 99}) service_->Au_play(id);
    EXPECT_FALSE(any_playing());
}

// Registered when created, the service is there for every first frame of the load, even ones of objects
// made before it; after a reload the new instance takes over the slot.
TEST_F(SoundService, IsReadyForFirstFramesAndHandedOnByAReload) {
    // Checked before any step, so the registration cannot depend on a frame having run.
    EXPECT_EQ(Au_ctrl::au_Ctrl.get(), service_.get());
    scene_.step(1.0f / 60);
    EXPECT_TRUE(source(2).is_playing());

    scene_.request_reload();
    scene_.step(1.0f / 60);
    // The old service must not empty the slot on its way out after the new one has registered.
    ASSERT_TRUE(Au_ctrl::au_Ctrl);
    EXPECT_EQ(Au_ctrl::au_Ctrl.get(), service_.get());
    // The new scene gets one more step before its music is expected to play.
    scene_.step(1.0f / 60);
    EXPECT_TRUE(source(2).is_playing());
}

struct ClipCase {
    int id;
    float seconds;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << "sound " << c.id; }

class SoundClips : public testing::TestWithParam<ClipCase> {};

float peak_of(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float rms_of(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    // Needs at least one sample, as an empty list would divide zero by zero.
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

TEST_P(SoundClips, LastTheirLengthAtAHealthyLevelAndStartAndEndSilent) {
    const auto clip = skyraid::sound_clip(GetParam().id);
    ASSERT_NE(clip, nullptr);
    // Compares pointers, so a second clip with equal samples would not pass.
    EXPECT_EQ(skyraid::sound_clip(GetParam().id), clip) << "built once, then shared";
    // For the music, four bars of four beats are 16 beats, and 16 * 60 / 128 gives 7.5 s.
    EXPECT_NEAR(clip->length_seconds(), GetParam().seconds, 0.01f);
    EXPECT_GT(peak_of(clip->samples), 0.3f);
    EXPECT_LE(peak_of(clip->samples), 1.0f);
    // The peak alone would accept a clip with one loud sample: a single 1.0 among 10,000 samples
    // has a root mean square of only 0.01.
    EXPECT_GT(rms_of(clip->samples), 0.04f);
    // Silence at both ends keeps a click from clicking twice and lets the music loops repeat seamlessly.
    EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f);
    EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
}

// The scene's sources hold clips made later; once made, each is the very clip its id names.
TEST_P(SoundClips, MadeLaterStandForTheSameClip) {
    const auto later = skyraid::sound_clip_made_later(GetParam().id);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(skyraid::sound_clip_made_later(GetParam().id), later);
    ASSERT_NE(later->maker, nullptr);
    // ready() is compared only after the maker has run, since the clip made later is a separate
    // object that then leads to the shared one.
    later->maker->make();
    EXPECT_EQ(later->ready(), skyraid::sound_clip(GetParam().id).get());
}

// The music loops are four bars each: 7.5 s at 128 beats a minute, 10 s at 96.
INSTANTIATE_TEST_SUITE_P(Ids, SoundClips,
                         testing::Values(ClipCase{0, 0.04f}, ClipCase{1, 2.0f}, ClipCase{2, 7.5f},
                                         ClipCase{3, 10.0f}));

TEST(SoundClipIds, OutsideTheTableHaveNoClip) {
    EXPECT_EQ(skyraid::sound_clip(-1), nullptr);
    // The count is the first id past the end of the table.
    EXPECT_EQ(skyraid::sound_clip(skyraid::sound_clip_count), nullptr);
    EXPECT_EQ(skyraid::sound_clip_made_later(-1), nullptr);
    EXPECT_EQ(skyraid::sound_clip_made_later(skyraid::sound_clip_count), nullptr);
}

}  // namespace
