/*
 * Gives CKelModel its runtime class, with schema number 0, for archives.
 */
#include "app/document/CKelModel.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CKelModel, CODModel, 0)
