// Inside the method module: GLPK serves one solve at a time (its environment is kept per
// thread at best); every solve through it holds this lock (ExactCover.cpp, SystemCover.cpp).
#pragma once

#include <mutex>

namespace method {

std::mutex& GlpkMutex();

}  // namespace method
