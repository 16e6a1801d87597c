/*
 * Keeps a matrix behind an XFORMOBJ and reports it, with its complexity class, to callers who hold
 * only the XFORMOBJ pointer. The constructor and destructor tie the registry entry to the object's
 * lifetime, and a pointer not found there gives DDI_ERROR.
 */
#include <cmath>

#include "object_registry.h"
#include "standin/gdi_objects.h"

namespace standin {

namespace {
gdi::ObjectRegistry<XFORMOBJ, GdiXform>& Xforms()
{
    static gdi::ObjectRegistry<XFORMOBJ, GdiXform> registry;
    return registry;
}
}  // namespace

GdiXform::GdiXform(const XFORML& matrix) : matrix_(matrix) { Xforms().Add(&object_, this); }

GdiXform::~GdiXform() { Xforms().Remove(&object_); }

XFORML GdiXform::ScaleRotate(double scale, double degrees)
{
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    // Device y grows downwards, so a counter-clockwise turn on the page sends the x axis up.
    const auto c = static_cast<FLOATL>(scale * std::cos(radians));
    const auto s = static_cast<FLOATL>(scale * std::sin(radians));
    return XFORML{c, -s, s, c, 0.0f, 0.0f};
}

// Tests run from the most general class down, so a scale of 2 with an offset is GX_SCALE.
// Comparisons are exact: a ScaleRotate turn of 180 degrees leaves a tiny sine and so counts as
// GX_GENERAL.
ULONG GdiXform::Complexity() const
{
    const XFORML& m = matrix_;
    if (m.eM12 != 0.0f || m.eM21 != 0.0f) {
        return GX_GENERAL;
    }
    if (m.eM11 != 1.0f || m.eM22 != 1.0f) {
        return GX_SCALE;
    }
    return m.eDx != 0.0f || m.eDy != 0.0f ? GX_OFFSET : GX_IDENTITY;
}

}  // namespace standin

extern "C" PLATFORM_API ULONG XFORMOBJ_iGetXform(XFORMOBJ* pxo, XFORML* pxform)
{
    const standin::GdiXform* xform = standin::Xforms().Find(pxo);
    if (xform == nullptr) {
        return DDI_ERROR;
    }
    // The matrix is optional; with a null pxform the caller still gets the complexity.
    if (pxform != nullptr) {
        *pxform = xform->matrix();
    }
    return xform->Complexity();
}
