/*
 * Builds test scenes from code on one shared scene and imitates fingers by queueing pointer events
 * and then running a frame. Node helpers return the new node so that a test can nest or adjust it.
 */
#include "tests/platform/ui/UiFixture.h"

#include "tests/support/UiBuild.h"

namespace zuno::test {

UiFixture::UiFixture() {
    InstallInput(*engine);
    InstallDrawing(*engine);
    RegisterWorldTypes();
    RegisterUiTypes();
    // The helpers that add root nodes dereference this pointer unchecked, so it must be set before
    // they run.
    scene = &NewScene("Ui");
}

Node* UiFixture::AddCamera(Vec3 at) {
    Node* n = scene->AddRoot("Camera");
    n->SetLocalPosition(at);
    n->Add<Camera>();
    return n;
}

Node* UiFixture::AddCanvas(const std::string& name, int sortOrder, Node* parent) {
    // A null parent makes the canvas a scene root.
    Node* n = parent ? parent->AddChild(name) : scene->AddRoot(name);
    n->Add<Canvas>()->sortOrder = sortOrder;
    return n;
}

Node* UiFixture::AddImage(Node* parent, const std::string& name, Vec2 anchored, Vec2 size) {
    return AddUiImage(parent, name, anchored, size);
}

Node* UiFixture::AddBox(const std::string& name, Vec3 at, Vec2 size, int drawOrder) {
    Node* n = scene->AddRoot(name);
    n->SetLocalPosition(at);
    n->Add<BoxCollider2D>()->size = size;
    auto* s = n->Add<WorldSprite>();
    s->drawOrder = drawOrder;
    return n;
}

// Only queues: no frame runs here, so several events can share one frame.
void UiFixture::Push(PointerEvent::Kind kind, Vec2 at, int id) { Queue().Push({kind, id, at}); }

void UiFixture::Press(Vec2 at, int id) {
    Push(PointerEvent::Kind::Down, at, id);
    Frames(1);
}

void UiFixture::MoveTo(Vec2 at, int id) {
    Push(PointerEvent::Kind::Move, at, id);
    Frames(1);
}

void UiFixture::Release(Vec2 at, int id) {
    Push(PointerEvent::Kind::Up, at, id);
    Frames(1);
}

void UiFixture::Tap(Vec2 at) {
    // Down and up get a frame each, so a tap takes two frames, both with pointer id 0.
    Press(at);
    Release(at);
}

}  // namespace zuno::test
