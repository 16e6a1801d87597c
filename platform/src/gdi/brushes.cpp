#include "object_registry.h"
#include "standin/gdi_objects.h"

namespace standin {

namespace {
gdi::ObjectRegistry<BRUSHOBJ, GdiBrush>& Brushes()
{
    static gdi::ObjectRegistry<BRUSHOBJ, GdiBrush> registry;
    return registry;
}
}  // namespace

GdiBrush::GdiBrush(ULONG rgb, bool solid) : rgb_(rgb & 0x00FFFFFFu)
{
    object_.iSolidColor = solid ? rgb_ : BRUSHOBJ_NOT_SOLID;
    Brushes().Add(&object_, this);
}

GdiBrush::~GdiBrush() { Brushes().Remove(&object_); }

// A solid brush's colour follows its device colour, which a driver may change in place.
ULONG GdiBrush::Color() const { return object_.iSolidColor != BRUSHOBJ_NOT_SOLID ? object_.iSolidColor : rgb_; }

}  // namespace standin

extern "C" PLATFORM_API ULONG BRUSHOBJ_ulGetBrushColor(BRUSHOBJ* pbo)
{
    if (pbo == nullptr) {
        return BRUSHOBJ_NOT_SOLID;
    }
    if (const standin::GdiBrush* brush = standin::Brushes().Find(pbo)) {
        return brush->Color();
    }
    return pbo->iSolidColor;
}
