/*
 * Records each toast's text in `shown` instead of displaying it.
 */
#include "ui/ToastUIScript.h"

namespace quorvix {

void ToastUIScript::ShowToast(const std::string& sToast) { shown.push_back(sToast); }

}  // namespace quorvix
