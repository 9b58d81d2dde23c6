// A parameter cannot be made from a pointer to a class that is only declared, since what it points
// to may be an object. The tests compile this with and without KNOWN: see expect_refusal.cmake.
#include "framework/runtime/scriptable.h"

class TLater;

#ifdef KNOWN
class TLater : public TScriptable {};
#endif

void Restack(TScriptable& scene, TLater* later) {
  scene.Script(kNameUser, &scene, "promote", later);
}
