// The levels, in canvas units from the centre of the 1920 × 1080 reference rectangle. Bees
// leave the hive to the left, so the hive is always right of the dog.

#include "game/minigames/drawline/DrawLineLevels.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/minigames/drawline/Bee.h"
#include "game/minigames/drawline/Cellular.h"
#include "game/minigames/drawline/DogHead.h"
#include "game/minigames/drawline/DrawLine.h"
#include "game/minigames/drawline/DrawLineArt.h"
#include "game/minigames/drawline/DrawLinePaths.h"
#include "game/minigames/drawline/LineByMesh.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MiniGame::DrawLine {

namespace {

using engine::Vector2;
using TemplateKit::OptionalPicture;

struct Block {
    const char* name;
    std::string_view picture;
    Vector2 centre, size;
};

struct LevelPlan {
    LineType lineType;
    Vector2 areaCentre, areaSize;
    Vector2 hive, dog;
    std::vector<Block> blocks;
};

constexpr Vector2 kHiveSize{220, 240};
constexpr Vector2 kDogSize{260, 200};
constexpr Vector2 kBeeSize{80, 64};
constexpr Block kGround{"Ground", DrawLineArt::Ground, {0, -460}, {1920, 160}};

const LevelPlan& Plan(int level) {
    static const LevelPlan plans[] = {
        // 1: the dog on open ground, the hive high on the right; draw anywhere above the grass.
        {LineType::Mesh, {0, 40}, {1800, 760}, {640, 300}, {-420, -280}, {kGround}},
        // 2: the dog on a ledge in the middle, a renderer line; the area is a band above it.
        {LineType::Render,
         {-40, 180},
         {1300, 480},
         {700, 260},
         {-40, -40},
         {kGround,
          {"Pillar", DrawLineArt::Pillar, {-40, -340}, {100, 320}},
          {"Ledge", DrawLineArt::Ledge, {-40, -180}, {480, 80}}}},
        // 3: the dog low on the left behind a pillar, the hive level with it on the right; the
        // area is the left half only.
        {LineType::Mesh,
         {-460, 60},
         {960, 720},
         {700, 0},
         {-640, -280},
         {kGround, {"Pillar", DrawLineArt::Pillar, {180, -260}, {100, 240}}}},
    };
    return plans[level - 1];
}

engine::Image& Picture(engine::GameObject& object, engine::Resources& resources, std::string_view path,
                       engine::Color fallback) {
    auto& image = object.AddComponent<engine::Image>();
    if (auto picture = OptionalPicture(resources, path)) {
        image.SetSprite(std::move(picture));
    } else {
        image.SetColor(fallback);
    }
    return image;
}

engine::GameObject& At(engine::GameObject& parent, std::string name, Vector2 centre, Vector2 size) {
    return TemplateKit::Placed(parent, std::move(name),
                               {.anchor = {0.5f, 0.5f}, .position = centre, .size = size});
}

void BuildSurface(engine::GameObject& root, const LevelPlan& plan) {
    engine::GameObject& surface = engine::CreateUiObject(root, "DrawPanel");
    GameManager::StretchOverParent(surface);
    // Catches the drag everywhere; only the play area below it lets the line grow.
    surface.AddComponent<engine::Image>().SetColor({1, 1, 1, 0});
    engine::GameObject& area = At(surface, "Level_Area", plan.areaCentre, plan.areaSize);
    area.AddComponent<engine::Image>().SetColor(DrawLineArt::Area);

    // The mesh line shares the surface's local space: stretched over it, at its pivot.
    engine::GameObject& line = engine::CreateUiObject(surface, "Line");
    GameManager::StretchOverParent(line);
    auto& body = line.AddComponent<engine::Rigidbody2D>();
    body.SetSimulated(false);
    body.SetMass(50);
    line.AddComponent<engine::PolygonCollider2D>().SetPathCount(0);
    auto& mesh = line.AddComponent<LineByMesh>();
    mesh.lineColor = DrawLineArt::Line;
    mesh.lineThickness = 9;
    mesh.SetRaycastTarget(false);

    // Last, so that it finds the line above when it wakes.
    surface.AddComponent<DrawLine>().lineType = plan.lineType;
}

void BuildLevel(engine::GameObject& root, engine::Resources& resources, int level) {
    const LevelPlan& plan = Plan(level);
    GameManager::StretchOverParent(root);
    for (const Block& block : plan.blocks) {
        engine::GameObject& object = At(root, block.name, block.centre, block.size);
        Picture(object, resources, block.picture, DrawLineArt::Stone).SetRaycastTarget(false);
        object.AddComponent<engine::BoxCollider2D>().SetSize(block.size);
    }

    engine::GameObject& dog = At(root, "Dog", plan.dog, kDogSize);
    dog.SetTag("Dog");
    Picture(dog, resources, DrawLineArt::Dog, DrawLineArt::Fur);
    dog.AddComponent<engine::BoxCollider2D>().SetSize({kDogSize.x * 0.7f, kDogSize.y * 0.8f});
    auto& dogSound = dog.AddComponent<engine::AudioSource>();
    dogSound.SetPlayOnAwake(false);
    auto& head = dog.AddComponent<DogHead>();
    head.audioSource = engine::Ref(&dogSound);

    engine::GameObject& hive = At(root, "Hive", plan.hive, kHiveSize);
    Picture(hive, resources, DrawLineArt::Hive, DrawLineArt::Honey);
    engine::GameObject& spawn = At(hive, "SpawnPos", {-kHiveSize.x * 0.5f - 30, -20}, {0, 0});
    auto& hiveSound = hive.AddComponent<engine::AudioSource>();
    hiveSound.SetPlayOnAwake(false);
    auto& cellular = hive.AddComponent<Cellular>();
    cellular.spawnPos = engine::Ref(&spawn.transform());
    cellular.beePre = DrawLinePaths::Bee;
    cellular.audioSource = engine::Ref(&hiveSound);

    BuildSurface(root, plan);
    // Drawn over the surface; the pointer over their pictures is outside the play area.
    hive.transform().SetAsLastSibling();
    dog.transform().SetAsLastSibling();
}

void BuildBee(engine::GameObject& root, engine::Resources& resources) {
    root.SetTag("Bee");
    engine::RectTransform& rect = engine::RectOf(root);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(kBeeSize);
    Picture(root, resources, DrawLineArt::Bee, DrawLineArt::Honey).SetRaycastTarget(false);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(10);
    body.SetDrag(8);  // the launch push dies away in about half a second
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    root.AddComponent<engine::BoxCollider2D>().SetSize({kBeeSize.x * 0.8f, kBeeSize.y * 0.8f});
    root.AddComponent<Bee>();
}

}  // namespace

bool LevelUsesRenderer(int level) { return Plan(level).lineType == LineType::Render; }

void RegisterDrawLineLevels(engine::Resources& resources) {
    engine::Resources* source = &resources;
    for (int level = 1; level <= DrawLinePaths::LevelCount; ++level) {
        resources.RegisterTemplate(
            DrawLinePaths::LevelPrefix + std::to_string(level),
            [source, level](engine::GameObject& root) { BuildLevel(root, *source, level); },
            [] { return std::make_unique<engine::RectTransform>(); });
    }
    resources.RegisterTemplate(
        DrawLinePaths::Bee, [source](engine::GameObject& root) { BuildBee(root, *source); },
        [] { return std::make_unique<engine::RectTransform>(); });
}

}  // namespace ScenesScripts::MiniGame::DrawLine
