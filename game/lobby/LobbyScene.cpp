/*
 * Puts the lobby scene together in code and registers it with the scene manager under its name.
 * The builder makes the camera, then the room with its two figures, the audio players, the event
 * system and finally the interface canvas. Its helpers share only the scene and the resources.
 * Components that must find each other are linked by references set here, such as the camera
 * manager's animator and the pet corner's body.
 */
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/AppAudio.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/lobby/LobbyAnimations.h"
#include "game/lobby/LobbyArt.h"
#include "game/lobby/LobbyCamerManager.h"
#include "game/lobby/LobbyCameraGlide.h"
#include "game/lobby/LobbyContent.h"
#include "game/lobby/LobbyInterface.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/PetCorner.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Lobby {

namespace {

// Where she stands in the room: her corner is to her right, the pet corner across the room.
constexpr engine::Vector3 kHerSpot{-1.6f, -4.1f, 0};
// The adopted pet sits in its bed in the pet corner, at a size beside hers.
constexpr engine::Vector3 kPetSpot{6.2f, -3.95f, 0};
constexpr float kPetScale = 0.6f;

// Uses one pixels-per-unit scale, so the room and the figures keep their relative sizes. A pivot
// of {0.5, 0} puts the object's position at the picture's bottom centre, so a figure's spot is
// where it stands on the floor.
engine::SpriteRenderer& WorldPicture(engine::GameObject& object, engine::Resources& resources,
                                     std::string_view picture, engine::Vector2 pivot, int sortingOrder) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(TemplateKit::OptionalPicture(resources, picture));
    sprite.SetPixelsPerUnit(LobbyArt::PixelsPerUnit);
    sprite.SetPivot(pivot);
    sprite.SetSortingOrder(sortingOrder);
    return sprite;
}

// Play on awake is turned off so that building the scene starts no sound; the player waits until
// something plays it on its channel.
engine::AudioSource& SilentPlayer(engine::GameObject& object, GameManager::AppAudio::Channel channel) {
    auto& player = object.AddComponent<engine::AudioSource>();
    player.SetPlayOnAwake(false);
    GameManager::AppAudio::Route(player, channel);
    return player;
}

void BuildCamera(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateRoot("Main Camera");
    cameraObject.SetTag("MainCamera");
    // The centre of the view comes from kRoomView; z is -10 so that the camera stands off from the
    // pictures, which lie at z 0.
    cameraObject.transform().SetLocalPosition({kRoomView.position.x, kRoomView.position.y, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kRoomView.orthographicSize);
    // Past the room's edges on very wide screens: the wall's own colour.
    camera.SetBackgroundColor(LobbyArt::Wall);
    cameraObject.AddComponent<LobbyCameraGlide>();
    auto& animator = cameraObject.AddComponent<engine::Animator>(CameraController());
    auto& manager = cameraObject.AddComponent<LobbyCamerManager>();
    manager.AudioPlayer_Effict = SilentPlayer(cameraObject, GameManager::AppAudio::Channel::Effect);
    manager.M_Animator = animator;
}

void BuildRoom(engine::Scene& scene, engine::Resources& resources) {
    WorldPicture(scene.CreateRoot("Room"), resources, LobbyArt::Room, {0.5f, 0.5f}, 0);

    // Her figure, found by the chat screen at "Vozadivade/Vozadivade_AIChat/Body" for the
    // voice of her answers.
    engine::GameObject& her = scene.CreateRoot("Vozadivade");
    engine::GameObject& idle = her.CreateChild("Vozadivade_AIChat");
    idle.transform().SetLocalPosition(kHerSpot);
    engine::GameObject& body = idle.CreateChild("Body");
    // Sorting orders stack the pictures regardless of the order they are made in: room 0, her body
    // 10, the blink 11, the pet 12. The blink shares the body's pivot and has no offset of its
    // own, so it lies exactly over the body.
    WorldPicture(body, resources, LobbyArt::Velkie, {0.5f, 0}, 10);
    SilentPlayer(body, GameManager::AppAudio::Channel::Voice);
    engine::GameObject& blink = body.CreateChild("Blink");
    WorldPicture(blink, resources, LobbyArt::VelkieBlink, {0.5f, 0}, 11);
    blink.SetActive(false);
    idle.AddComponent<engine::Animator>(IdleController());

    engine::GameObject& pet = scene.CreateRoot("Pet");
    pet.transform().SetLocalPosition(kPetSpot);
    pet.transform().SetLocalScale({kPetScale, kPetScale, 1});
    // The picture sits on a child so that PetCorner can hide it without switching off its own
    // object, whose Update has to notice a later adoption.
    engine::GameObject& petBody = pet.CreateChild("Body");
    auto& corner = pet.AddComponent<PetCorner>();
    // No sprite is given here: PetCorner chooses it from the save record when it starts.
    auto& petSprite = petBody.AddComponent<engine::SpriteRenderer>();
    petSprite.SetPixelsPerUnit(LobbyArt::PixelsPerUnit);
    petSprite.SetPivot({0.5f, 0});
    petSprite.SetSortingOrder(12);
    corner.Body = petSprite;
    pet.AddComponent<engine::Animator>(PetIdleController());
}

void BuildLobbyScene(engine::Scene& scene) {
    engine::Resources& resources = engine::Engine::Current().resources();
    BuildCamera(scene);
    BuildRoom(scene, resources);

    engine::GameObject& audio = scene.CreateRoot("AudioSystem");
    SilentPlayer(audio.CreateChild("Audio_Back"), GameManager::AppAudio::Channel::Music);
    SilentPlayer(audio.CreateChild("Audio_Effict"), GameManager::AppAudio::Channel::Effect);

    scene.CreateRoot("EventSystem").AddComponent<engine::EventSystem>();
    BuildLobbyInterface(GameManager::CreateReferenceCanvas(scene, "MainCanvas"), resources);
}

}  // namespace

// Hands over the builder and the preload list only; the objects are made when the scene manager
// runs BuildLobbyScene.
void RegisterLobbyScene(engine::SceneManager& scenes) {
    // The room and what sits on it decode on workers behind the loading screen.
    std::vector<engine::ResourceRequest> pictures;
    // The adopted pet's picture is not in this list, because which one is needed depends on the
    // save record; PetCorner gets it through OptionalPicture instead.
    for (std::string_view picture :
         {LobbyArt::Room, LobbyArt::Velkie, LobbyArt::VelkieBlink, LobbyArt::TopBar, LobbyArt::Avatar,
          LobbyArt::ButtonStory, LobbyArt::ButtonGames, LobbyArt::ButtonChat, LobbyArt::ButtonPet}) {
        pictures.push_back(engine::Resources::PreloadPicture(std::string(picture)));
    }
    scenes.Register({LobbyPaths::LobbyScene, BuildLobbyScene, {}, std::move(pictures)});
}

}  // namespace ScenesScripts::Lobby
