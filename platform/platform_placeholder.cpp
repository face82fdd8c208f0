// Placeholder translation unit until the first stand-in lands.
