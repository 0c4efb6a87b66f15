/*
 * Checks a screen-image effect by feeding it images through a fake renderer that records each
 * blit, so a test can read back which material and which values reached the draw. One table-driven
 * suite covers the static choice between keeping, making and refusing a material. The fixture's
 * tests put the effect on a camera and call its image hook directly; blits pile up in call order,
 * so index 0 is the first render. The last test steps the scene instead and reads the captured
 * log.
 */
#include "game/level/brightness_saturation_and_contrast.h"
#include "../support/log_capture.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"

namespace {

using engine::Material;
using engine::Shader;
using skyraid::BrightnessSaturationAndContrast;
using skyraid::PostEffectsBase;

class Image final : public engine::RenderImage {
public:
    int width() const override { return 4; }
    int height() const override { return 4; }
};

// A renderer that compiles only the shaders it is told of and remembers what each blit drew with.
class Graphics final : public engine::ImageGraphics {
public:
    struct Blit {
        const Material* material;
        // Copied while the blit runs. The effect reuses one material, so reading the values from
        // it after a second render would show the later ones for both blits.
        std::map<std::string, float, std::less<>> floats;
    };
    // Clearing this set stands for a device that cannot compile the shader.
    std::set<std::string> compiles{"brightness_saturation_contrast"};
    std::vector<Blit> blits;

    bool supports_shader(const Shader& shader) override { return compiles.count(shader.name) > 0; }
    void blit(const engine::RenderImage&, engine::RenderImage&, const Material* material) override {
        // A null material, meaning a plain copy, is recorded with an empty map. The decltype keeps
        // the transparent comparator, so both arms of the conditional have the same type.
        blits.push_back({material, material ? material->floats() : decltype(Blit::floats){}});
    }
};

std::shared_ptr<const Shader> shader(const char* name) {
    return std::make_shared<const Shader>(Shader{name});
}

enum class Outcome { none, same, fresh };

struct MaterialCase {
    const char* what;
    const char* shader_name;           // nullptr: no shader assigned
    const char* material_shader_name;  // nullptr: no material yet
    bool compiles;
    Outcome outcome;
};

class MaterialChoice : public testing::TestWithParam<MaterialCase> {};

TEST_P(MaterialChoice, KeepsMakesOrRefusesTheMaterial) {
    const MaterialCase& test = GetParam();
    Graphics graphics;
    if (!test.compiles) graphics.compiles.clear();
    const std::shared_ptr<const Shader> wanted = test.shader_name ? shader(test.shader_name) : nullptr;
    // The material gets its shader from a separate shader() call. In the "already fits" row the
    // two shaders are therefore different objects with equal names, and keeping the material there
    // shows that the match does not rest on pointer identity.
    const std::shared_ptr<Material> existing =
        test.material_shader_name ? std::make_shared<Material>(shader(test.material_shader_name)) : nullptr;

    const std::shared_ptr<Material> got =
        PostEffectsBase::CheckShaderAndCreateMaterial(graphics, wanted, existing);
    switch (test.outcome) {
        case Outcome::none:
            EXPECT_EQ(got, nullptr);
            break;
        case Outcome::same:
            EXPECT_EQ(got, existing);
            break;
        case Outcome::fresh:
            // Stops the test before got is dereferenced below. In the "first use" row existing is
            // null, so the inequality after this only adds something in the row with another
            // shader.
            ASSERT_NE(got, nullptr);
            EXPECT_NE(got, existing);
            EXPECT_EQ(got->shader(), wanted);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialChoice,
    testing::Values(MaterialCase{"no shader", nullptr, "brightness_saturation_contrast", true, Outcome::none},
                    MaterialCase{"first use", "brightness_saturation_contrast", nullptr, true,
                                 Outcome::fresh},
                    MaterialCase{"already fits", "brightness_saturation_contrast",
                                 "brightness_saturation_contrast", true, Outcome::same},
                    MaterialCase{"made from another shader", "brightness_saturation_contrast", "blit", true,
                                 Outcome::fresh},
                    MaterialCase{"shader does not compile", "brightness_saturation_contrast",
                                 "brightness_saturation_contrast", false, Outcome::none}),
    [](const testing::TestParamInfo<MaterialCase>& info) {
        // GoogleTest wants letters, digits and underscores in a parameter name, so "first use"
        // becomes "first_use".
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

class Grading : public testing::Test {
protected:
    // The scene owns the returned component, so the reference is good for as long as scene_ holds
    // the camera object.
    BrightnessSaturationAndContrast& add_effect() {
        auto& camera = scene_.create_object("Main Camera").add_component<engine::Camera>();
        camera.main = true;
        auto& effect = camera.object().add_component<BrightnessSaturationAndContrast>();
        effect.briSatConShader = shader("brightness_saturation_contrast");
        return effect;
    }
    // Calls the hook without stepping the scene, so the effect meets the recording renderer rather
    // than the scene's own services, and its first frame does not run.
    void render(BrightnessSaturationAndContrast& effect) {
        effect.on_render_image(graphics_, source_, destination_);
    }

    engine::Scene scene_;
    Graphics graphics_;
    Image source_;
    Image destination_;
};

// Every image goes through one material, made at the first, with the values as they stand at that image.
TEST_F(Grading, EachImageIsDrawnThroughOneMaterialWithTheCurrentValues) {
    BrightnessSaturationAndContrast& effect = add_effect();
    EXPECT_EQ(effect.briSatConMaterial, nullptr);
    render(effect);
    // Kept only to compare identity with the second blit; the effect holds the material itself.
    const Material* first = effect.briSatConMaterial.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(graphics_.blits.at(0).floats,
              (std::map<std::string, float, std::less<>>{
                  {"_Brightness", 1.0f}, {"_Contrast", 1.0f}, {"_Saturation", 1.0f}}));

    effect.brightness = 0.5f;
    effect.saturation = 1.2f;
    effect.contrast = 2.0f;
    render(effect);
    EXPECT_EQ(graphics_.blits.at(1).material, first);
    EXPECT_EQ(graphics_.blits.at(1).floats,
              (std::map<std::string, float, std::less<>>{
                  {"_Brightness", 0.5f}, {"_Contrast", 2.0f}, {"_Saturation", 1.2f}}));
}

// Values from outside the editing range of 0 to 3 are held at its ends; one that is no number is neutral.
TEST_F(Grading, ValuesOutsideTheirRangeReachTheShaderHeldInIt) {
    BrightnessSaturationAndContrast& effect = add_effect();
    // One value for each way out of the range: -1 becomes 0, 7 becomes 3 and NaN becomes 1. NaN
    // needs its own case because each ordered comparison with it is false, so a plain clamp would
    // let it through.
    effect.brightness = -1.0f;
    effect.saturation = 7.0f;
    effect.contrast = std::numeric_limits<float>::quiet_NaN();
    render(effect);
    EXPECT_EQ(graphics_.blits.at(0).floats,
              (std::map<std::string, float, std::less<>>{
                  {"_Brightness", 0.0f}, {"_Contrast", 1.0f}, {"_Saturation", 3.0f}}));
}

// With no shader, or one the device cannot compile, the image is copied as it is.
TEST_F(Grading, WithoutAUsableShaderTheImageIsCopiedUnchanged) {
    BrightnessSaturationAndContrast& effect = add_effect();
    effect.briSatConShader = nullptr;
    render(effect);
    // The shader is back but the compile set is now empty, so the second blit tests the other
    // cause on its own.
    effect.briSatConShader = shader("brightness_saturation_contrast");
    graphics_.compiles.clear();
    render(effect);
    ASSERT_EQ(graphics_.blits.size(), 2u);
    EXPECT_EQ(graphics_.blits[0].material, nullptr);
    EXPECT_EQ(graphics_.blits[1].material, nullptr);
}

// A copy of a camera shares the shader and the values but never the material its original made.
TEST_F(Grading, ACopyMakesItsOwnMaterial) {
    BrightnessSaturationAndContrast& effect = add_effect();
    effect.saturation = 1.3f;
    // The original must own a material before it is cloned, or the null check on the copy would
    // prove nothing.
    render(effect);
    const std::unique_ptr<engine::Component> copied = effect.clone();
    auto& copy = static_cast<BrightnessSaturationAndContrast&>(*copied);
    EXPECT_EQ(copy.briSatConShader, effect.briSatConShader);
    EXPECT_EQ(copy.saturation, 1.3f);
    EXPECT_EQ(copy.briSatConMaterial, nullptr);
}

// A platform without image effects (the scene's own services have none) gets the warning once, and the
// effect switches itself off at its first frame so the camera renders without it.
TEST_F(Grading, WithoutImageEffectsItWarnsAndSwitchesOff) {
    // Has to exist before the steps below, since the warning comes during them. The second step
    // shows that the warning is not repeated.
    test_support::LogCapture log;
    BrightnessSaturationAndContrast& effect = add_effect();
    scene_.step(1.0f / 60);
    scene_.step(1.0f / 60);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::warning);
    EXPECT_EQ(log.lines[0].second, "This platform does not support image effects or render textures.");
    EXPECT_FALSE(effect.enabled());
}

}  // namespace
