// Defines one global integer, set to zero, with external linkage.
int gh_xml_stub = 0;
