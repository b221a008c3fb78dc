/*
 * Builds a car body mesh from the component's dimensions on creation, then recolours its rear
 * lights as the brake is used. OnCreated takes the wheel geometry from the nearest
 * VehicleController at or above this object, gives the mesh to the MeshFilter and keeps the rear
 * light indices. Light uses those indices on the filter's mesh, with lit_ recording the state last
 * painted. Later changes to the dimensions do not reach the mesh, since only OnCreated builds it.
 */
#include "platform/CarBody.h"

#include <algorithm>
#include <memory>

#include "engine/mesh/CarBodyMesh.h"
#include "platform/Fields.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"

namespace od {

namespace {

constexpr float kGravity = 9.81f;        // m/s²
constexpr float kArchClearance = 0.06f;  // m between tyre and arch
constexpr float kWellClearance = 0.05f;  // m between tyre and the well's inner wall

const VehicleController* CarOf(const Transform& body) {
    for (const Transform* t = &body; t; t = t->parent())
        if (const auto* car = t->gameObject().GetComponent<VehicleController>()) return car;
    return nullptr;
}

// Where the car's wheels stand at rest: each suspension shortened by the car's weight on it
// (the spring pushes stiffness × compression per kg of car, a quarter of the weight each).
std::vector<engine::WheelArch> ArchesOf(const VehicleController& car) {
    // A stiffness of 30 gives 9.81 / 120, about 0.08 m. The floor of 1 keeps a zero stiffness from
    // dividing by zero, and the clamp stops a soft spring from shortening by more than its rest
    // length.
    const float sag = std::clamp(kGravity / (4 * std::max(car.suspensionStiffness, 1.0f)), 0.0f,
                                 car.suspensionRestLength);
    engine::WheelArch a;
    // Sag lifts the wheel towards its mount: mount height 0.5, rest length 0.3 and sag 0.08 put
    // the centre at 0.28.
    a.centreY = car.wheelMountHeight - car.suspensionRestLength + sag;
    a.radius = car.wheelRadius + kArchClearance;
    // Half the track reaches the wheel's middle and half its width the inner face: track 1.6 and
    // width 0.2 give 0.8 - 0.1 - 0.05 = 0.65.
    a.innerX = car.trackWidth * 0.5f - car.wheelWidth * 0.5f - kWellClearance;
    std::vector<engine::WheelArch> out;
    for (float z : {car.frontAxle, car.rearAxle}) {
        a.z = z;
        out.push_back(a);
    }
    return out;
}

}  // namespace

void CarBody::OnCreated() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    engine::CarProfile p;
    p.length = length;
    p.width = width;
    p.bottom = bottom;
    p.noseTop = noseTop;
    p.beltLine = beltLine;
    p.roof = roof;
    p.tailTop = tailTop;
    p.screenBase = screenBase;
    p.roofFront = roofFront;
    p.roofRear = roofRear;
    p.rearBase = rearBase;
    p.roofInset = roofInset;
    p.pillarB = pillarB;
    p.bed = bed;
    p.bedFloor = bedFloor;
    p.spoiler = spoiler;
    p.roofVent = roofVent;
    p.bonnetScoop = bonnetScoop;
    p.paint = paint;
    p.stripe = stripe;
    const VehicleController* car = CarOf(transform());
    if (car) p.arches = ArchesOf(*car);
    engine::CarBodyMesh built = engine::BuildCarBody(p);
    // The profile is in the car's frame; the mesh is in this object's, a child of the car's.
    const Vector3 offset = transform().localPosition();
    // With the body raised 0.5, a vertex at height 1.2 is stored at 0.7 and the object's position
    // adds the 0.5 back. Only the local position is taken off, so this fits a body directly under
    // the car, unrotated and unscaled. A controller on this same object shares its frame and needs
    // no shift.
    if (car && &car->transform() != &transform() && offset != Vector3::zero()) {
        std::vector<Vector3> vertices = built.mesh.TakeVertices();
        for (Vector3& v : vertices)
            v = v - offset;
        built.mesh.setVertices(std::move(vertices));
        built.mesh.RecalculateBounds();
    }
    rearLights_ = std::move(built.rearLights);
    // Light does nothing when lit_ already matches, so this has to agree with the colours of a
    // freshly built mesh.
    lit_ = false;
    filter->setSharedMesh(std::make_shared<Mesh>(std::move(built.mesh)));
}

void CarBody::OnUpdate() {
    const VehicleController* car = CarOf(transform());
    // A car that cannot be controlled shows its lights off whatever brakeInput holds.
    Light(car && car->CanBeControlled() && car->brakeInput > 0);
}

void CarBody::Light(bool on) {
    if (on == lit_) return;
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    Mesh& mesh = filter->mesh();
    std::vector<Color> colors = mesh.colors();
    for (int i : rearLights_)
        if (i >= 0 && static_cast<std::size_t>(i) < colors.size())
            colors[static_cast<std::size_t>(i)] = on ? engine::kRearLightOn : engine::kRearLightOff;
    mesh.setColors(std::move(colors));
    // Set only after the repaint: while there is no MeshFilter, lit_ keeps its old value and the
    // next update tries again.
    lit_ = on;
}

void CarBody::Describe(ClassBuilder<CarBody>& c) {
    c.Field("length", &CarBody::length)
        .Field("width", &CarBody::width)
        .Field("bottom", &CarBody::bottom)
        .Field("noseTop", &CarBody::noseTop)
        .Field("beltLine", &CarBody::beltLine)
        .Field("roof", &CarBody::roof)
        .Field("tailTop", &CarBody::tailTop)
        .Field("screenBase", &CarBody::screenBase)
        .Field("roofFront", &CarBody::roofFront)
        .Field("roofRear", &CarBody::roofRear)
        .Field("rearBase", &CarBody::rearBase)
        .Field("roofInset", &CarBody::roofInset)
        .Field("pillarB", &CarBody::pillarB)
        .Field("bed", &CarBody::bed)
        .Field("bedFloor", &CarBody::bedFloor)
        .Field("spoiler", &CarBody::spoiler)
        .Field("roofVent", &CarBody::roofVent)
        .Field("bonnetScoop", &CarBody::bonnetScoop)
        .Field("paint", &CarBody::paint)
        .Field("stripe", &CarBody::stripe);
}

}  // namespace od
