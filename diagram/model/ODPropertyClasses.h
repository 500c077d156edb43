#pragma once
// Registers the property classes with the archive, so that stored property objects are created by
// name when a chart is read. Part of the diagram layer's registration at start-up; harmless twice.
void ODRegisterPropertyClasses();
