#pragma once

#include <QString>

// PDFs made at test time that ask a reader for far more memory or time than
// a document of their size should: what a hostile download could be.
namespace HostilePdfs {

// A page of a few KB whose content saves the graphics state `depth` times
// and never restores it; every save copies the whole state.
void writeNestedStates(const QString &path, int depth = 300'000);

// A page whose content stream is about 1 MB compressed and `inflated` bytes
// once inflated: one endless string of text.
void writeInflationBomb(const QString &path, qint64 inflated = qint64(1) << 30);

}
