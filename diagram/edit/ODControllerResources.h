#pragma once
// The editing controller's resources: its cursors (our own drawings), its context menu 22050 and the
// name of its private clipboard format. Registered once, by the first controller made; calling it again
// is harmless.
void ODRegisterControllerResources();
