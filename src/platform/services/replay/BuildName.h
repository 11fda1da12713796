#pragma once

namespace qv {

// This binary's build: its version and the commit it was built from ("0.1.0+3f2a9c1e0b7d").
const char* BuildName();

}  // namespace qv
