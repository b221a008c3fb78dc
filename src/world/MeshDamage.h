#pragma once

#include <array>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/MeshFilter.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace od {

// Dents its object's meshes where it is hit: a collision becomes a strength from 0 to 1, the
// vertices near the contact point (taken on our own surface) move into the body by up to
// `maxMoveDelta` with a quadratic fall-off over `demolutionRange`, and the object's mesh
// collider is rebuilt from the dented shape. Hits on
// objects tagged "Concrete" leave no dent. Dents last as long as the object.
class MeshDamage : public Component {
public:
    float maxMoveDelta = 1;           // m a vertex moves at full strength, at the contact point
    float maxCollisionStrength = 50;  // impact strength (m/s) that counts as full strength
    float YforceDamp = 0.1f;          // factor on the vertical relative velocity
    float demolutionRange = 0.5f;     // m around the contact point inside which vertices move
    float impactDirManipulator = 0;   // 0: push straight in at the contact; 1: towards our origin
    std::vector<Ref<MeshFilter>> optionalMeshList;  // the meshes to dent; empty: all of ours
    Ref<AudioSource> hardCrashSound;                // configured; nothing plays it
    Ref<AudioSource> lowCrashSound;                 // configured; nothing plays it

    std::vector<Ref<MeshFilter>> meshfilters;  // run time: the meshes dented, fixed at the start
    float sqrDemRange = 0;                     // run time: demolutionRange squared (m²)

    void OnStart() override;
    void OnCollisionEntered(const Collision& collision) override;

    // Dents the meshes around the world point `originPos` with `force`, clamped to 0..1,
    // pressing them towards our origin.
    void OnMeshForce(Vector3 originPos, float force);
    // The same with the point in x, y, z and the force in w.
    void OnMeshForce(const std::array<float, 4>& originPosAndForce);

    static void Describe(ClassBuilder<MeshDamage>& c);

private:
    // `inwards`: unit, world, the way the vertices are pushed at a blend of 0.
    void Deform(Vector3 originPos, float force, Vector3 inwards);
    void Dent(MeshFilter& filter, Vector3 originPos, float force, Vector3 inwards);
};

}  // namespace od
