# The components of the clipboard and of drags, read as pasting and dropping read them (ComponentTransfer.cpp).
kel_fuzz(ComponentTransfer charts)
