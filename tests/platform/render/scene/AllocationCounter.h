#pragma once
// Every allocation this test program makes through operator new is counted, so tests can check
// that steady frames allocate nothing.
namespace qv::test {

long AllocationCount();

}  // namespace qv::test
