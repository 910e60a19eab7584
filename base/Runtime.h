#pragma once
// The old number and text rules, the one error type and the program's file reading and
// writing, which every document, setting and drawing relies on. Everyone calls these;
// nobody re-implements them.
#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/TextCase.h"
#include "base/Encoding.h"
#include "base/LineReader.h"
#include "base/AtomicFile.h"
