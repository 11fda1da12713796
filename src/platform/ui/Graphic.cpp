/*
 * Registers Image and its inherited fields by name, and ties each graphic to a RectTransform.
 * Awake sets the rectangle up, while rectTransform() merely looks it up and so can return null on
 * an object without one.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace qv {

// Image lives in its header only, so it registers here with its base.
using FillMethod = Image::FillMethod;
QV_ENUM(FillMethod, {"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal},
        {"Radial360", FillMethod::Radial360});
// The tint is not among the fields, since it is set at run time.
QV_COMPONENT(Image, fields.Add("color", &Graphic::color)
                        .Add("raycastTarget", &Graphic::raycastTarget)
                        .Add("sprite", &Image::sprite)
                        .Add("fillMethod", &Image::fillMethod)
                        .Add("fillAmount", &Image::fillAmount)
                        .Add("cornerRadius", &Image::cornerRadius));

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace qv
